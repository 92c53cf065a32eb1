/*
 * Registers the interface components under the names scene data uses, and says how each of their
 * properties is read. A field is bound straight to a member; a property runs a function, used
 * where a setter, an asset, a named choice, listeners or a range check is involved. Most of these
 * functions hand the reader the component's present value along with the request. Numbers out of
 * range are reported through fail, and the component is left with a usable value.
 */
#include "engine/ui/UiComponents.h"

#include "engine/scenes/ComponentTypes.h"

#include "platform/Layout.h"
#include "platform/Minimap.h"
#include "platform/SnapList.h"
#include "platform/Widgets.h"

namespace engine {

void addUiComponents(ComponentTypes& t) {
  t.add<Image>("Image")
      .property("sprite",
                [](Image& c, PropertyReader& r) {
                  // setSprite takes a reference, so with no asset to give it the image keeps the
                  // sprite it had.
                  if (Sprite* s = r.asset<Sprite>()) c.setSprite(*s);
                })
      .property("fillAmount",
                [](Image& c, PropertyReader& r) { c.setFillAmount(r.get(c.fillAmount())); })
      .property("fillMethod",
                [](Image& c, PropertyReader& r) {
                  c.fillMethod = r.choice({{"horizontal", Image::Fill::Horizontal},
                                           {"vertical", Image::Fill::Vertical},
                                           {"radial", Image::Fill::Radial}},
                                          c.fillMethod);
                })
      .field("fillFromEnd", &Image::fillFromEnd)
      .field("color", &Image::color)
      .field("preserveAspect", &Image::preserveAspect);
  t.add<Text>("Text")
      .property("text", [](Text& c, PropertyReader& r) { c.setText(r.get(c.text())); })
      .property("fontSize",
                [](Text& c, PropertyReader& r) {
                  c.fontSize = r.get(c.fontSize);
                  // Read first, checked after: 1000 is accepted, while 0 and 1000.5 are reported
                  // and replaced by 40.
                  if (c.fontSize <= 0.0f || c.fontSize > 1000.0f) {
                    // fail is told what was expected, not what was found; the other checks here
                    // word it the same way.
                    r.fail("a size in canvas units above 0, up to 1000");
                    c.fontSize = 40.0f;
                  }
                })
      .field("color", &Text::color)
      .property("alignment",
                [](Text& c, PropertyReader& r) {
                  using A = Text::Align;
                  c.alignment = r.choice({{"topLeft", A::TopLeft},
                                          {"top", A::Top},
                                          {"topRight", A::TopRight},
                                          {"left", A::Left},
                                          {"center", A::Center},
                                          {"right", A::Right},
                                          {"bottomLeft", A::BottomLeft},
                                          {"bottom", A::Bottom},
                                          {"bottomRight", A::BottomRight}},
                                         c.alignment);
                })
      .field("bold", &Text::bold)
      .field("wrap", &Text::wrap)
      .field("translate", &Text::translate);
  // Unlike Image's sprite, the state sprites are plain pointers assigned as they come, null
  // included. Each listener list is replaced whole, not added to.
  t.add<Button>("Button")
      .property("interactable",
                [](Button& c, PropertyReader& r) { c.setInteractable(r.get(c.interactable())); })
      .property("onClick", [](Button& c, PropertyReader& r) { c.onClick = r.bindings(); })
      .property("onPress", [](Button& c, PropertyReader& r) { c.onPress = r.bindings(); })
      .property("onRelease", [](Button& c, PropertyReader& r) { c.onRelease = r.bindings(); })
      .field("normalColor", &Button::normalColor)
      .field("hoverColor", &Button::hoverColor)
      .field("pressedColor", &Button::pressedColor)
      .field("disabledColor", &Button::disabledColor)
      .property("hoverSprite",
                [](Button& c, PropertyReader& r) { c.hoverSprite = r.asset<Sprite>(); })
      .property("pressedSprite",
                [](Button& c, PropertyReader& r) { c.pressedSprite = r.asset<Sprite>(); })
      .property("disabledSprite",
                [](Button& c, PropertyReader& r) { c.disabledSprite = r.asset<Sprite>(); });
  // Bounds before the value, which they clamp; listeners last, so loading notifies nobody.
  t.add<Slider>("Slider")
      .field("min", &Slider::minValue)
      .field("max", &Slider::maxValue)
      .field("wholeNumbers", &Slider::wholeNumbers)
      .property("value", [](Slider& c, PropertyReader& r) { c.setValue(r.get(c.value())); })
      .property("onValueChanged",
                [](Slider& c, PropertyReader& r) { c.onValueChanged = r.valueBindings(); });
  // Sizes add to the span between the anchors: with anchors 0 to 1 across a parent 800 pixels
  // wide, a size of -40 at 2 pixels per canvas unit gives 800 - 80 = 720 pixels (place in
  // UiLayout.cpp).
  t.add<Layout>("Layout")
      .field("anchorMin", &Layout::anchorMin)
      .field("anchorMax", &Layout::anchorMax)
      .field("pivot", &Layout::pivot)
      .field("offset", &Layout::offset)
      .field("size", &Layout::size);
  t.add<Canvas>("Canvas").property("referenceSize", [](Canvas& c, PropertyReader& r) {
    const glm::vec2 size = r.get(c.referenceSize);
    // Checked before it is stored, so a bad size leaves the old one standing. canvasScale divides
    // the screen's height by y: 1080 pixels over a reference of 720 gives 1.5 pixels per unit.
    if (size.x <= 0.0f || size.y <= 0.0f)
      r.fail("a positive [width, height]");
    else
      c.referenceSize = size;
  });
  t.add<CanvasGroup>("CanvasGroup").property("alpha", [](CanvasGroup& c, PropertyReader& r) {
    c.setAlpha(r.get(c.alpha()));
  });
  t.add<Minimap>("Minimap");
  t.add<SnapList>("SnapList").field("panelCount", &SnapList::panelCount);
  t.add<TextField>("TextField")
      .property("maxLength",
                [](TextField& c, PropertyReader& r) {
                  c.maxLength = r.get(c.maxLength);
                  // Both ends are allowed; outside them the length goes back to 16, the member's
                  // own default.
                  if (c.maxLength < 1 || c.maxLength > 256) {
                    r.fail("a length of 1 to 256 characters");
                    c.maxLength = 16;
                  }
                })
      .field("text", &TextField::text)
      .field("placeholder", &TextField::placeholder);
  t.add<SteeringWheel>("SteeringWheel")
      .property("lock",
                [](SteeringWheel& c, PropertyReader& r) {
                  c.lock = r.get(c.lock);
                  // 10 and 1080 themselves pass; anything below or above is replaced by 270, the
                  // default in UiComponents.h, so change the two together.
                  if (c.lock < 10.0f || c.lock > 1080.0f) {
                    r.fail("degrees, 10 to 1080");
                    c.lock = 270.0f;
                  }
                })
      .field("returnSpeed", &SteeringWheel::returnSpeed);
  t.add<ControlLayoutGroup>("ControlLayoutGroup")
      .property("layout", [](ControlLayoutGroup& c, PropertyReader& r) {
        c.layout = r.choice({{"touchButtons", ControlLayout::TouchButtons},
                             {"steeringWheel", ControlLayout::SteeringWheel}},
                            c.layout);
      });
  t.add<BackButton>("BackButton");
  // A marker with no data: drawOrder looks for it on each child below a canvas and, while the HUD
  // is hidden, skips that child with all it holds.
  t.add<DrivingHud>("DrivingHud");
  // Also found by its presence alone: cutsceneSees looks for it on the object of the active camera
  // of highest depth, so on any other camera it has no effect there.
  t.add<CutsceneCamera>("CutsceneCamera");
}

} // namespace engine
