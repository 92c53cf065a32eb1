/*
 * Turns pointer presses, moves and releases into actions on widgets, and typed text into a field's
 * contents. down takes the topmost widget, climbs to one that handles pointers and records a Grab;
 * move and up then work from that Grab, whatever lies under the pointer. update advances lists and
 * wheels by dt, drops grabs whose widget has gone and writes the resulting positions and steering
 * out. The maps hold raw pointers into one scene, so down, move, up and update call follow first,
 * which empties them when the scene's serial changes.
 */
#include "engine/ui/PointerRouter.h"

#include "engine/ChildPath.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/Utf8.h"
#include "engine/vehicles/DrivingControl.h"

#include "platform/Layout.h"
#include "platform/SceneObject.h"
#include "platform/SnapList.h"
#include "platform/VehicleKit.h"
#include "platform/Widgets.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace engine {

// Null when the runtime's sink is of another kind, so callers have to check.
PointerRouter* pointerRouterOf(const Runtime& runtime) {
  return dynamic_cast<PointerRouter*>(runtime.pointerSink());
}

namespace {

// What a typed name may hold: no control characters (C0, DEL and C1, whose U+009B starts a
// terminal's escape sequence) and no bidirectional embeddings, overrides or isolates, which
// would show the name (and what follows it) reversed.
bool typeable(char32_t c) {
  if (c < 0x20 || (c >= 0x7f && c <= 0x9f)) return false;
  if ((c >= 0x202a && c <= 0x202e) || (c >= 0x2066 && c <= 0x2069)) return false;
  return true;
}

} // namespace

namespace {

// An Image counts here but not in handles(): a plain picture stops the pointer from reaching what
// lies under it, and down then looks among its parents for something to work.
bool catchesPointer(const SceneObject& o) {
  return o.get<Image>() || o.get<Button>() || o.get<Slider>() || o.get<TextField>() ||
         o.get<SteeringWheel>() || o.get<SnapList>() || o.get<DrivingControl>();
}

bool handles(const SceneObject& o) {
  return o.get<Button>() || o.get<Slider>() || o.get<TextField>() || o.get<SteeringWheel>() ||
         o.get<SnapList>() || o.get<DrivingControl>();
}

// The search starts at the parent, so a list is not reported as being around itself; the nearest
// list wins when they are nested.
SnapList* listAround(const SceneObject& o) {
  for (const SceneObject* p = o.parent(); p; p = p->parent())
    if (auto* list = p->get<SnapList>()) return list;
  return nullptr;
}

// A list's panels are the children of its first child, its content.
SceneObject* contentOf(const SnapList& list) {
  const auto& children = list.object().children();
  return children.empty() ? nullptr : children.front();
}

Text* fieldText(const TextField& field, const std::string& path) {
  SceneObject* child = childAtPath(field.object(), path);
  return child ? child->get<Text>() : nullptr;
}

} // namespace

PointerHit hitAt(const Scene& scene, glm::ivec2 screen, glm::vec2 at) {
  return hitAt(drawOrder(scene, screen), at);
}

// Widgets come in drawing order, so walking them backwards meets the topmost first. The first one
// that catches the pointer ends the search, even if no button belongs to it, which is how a panel
// shields the buttons it covers.
PointerHit hitAt(const std::vector<PlacedWidget>& widgets, glm::vec2 at) {
  std::unordered_map<const SceneObject*, const PlacedWidget*> rects;
  for (const PlacedWidget& w : widgets)
    rects.emplace(w.object, &w);
  // Inside a snapping list only what the list shows takes the pointer.
  auto shown = [&](const SceneObject& o) {
    for (const SceneObject* p = o.parent(); p; p = p->parent())
      if (p->get<SnapList>()) {
        // A list that is not among the placed widgets has no rectangle to clip by and so hides
        // nothing.
        auto it = rects.find(p);
        if (it != rects.end() && !it->second->contains(at)) return false;
      }
    return true;
  };
  for (auto it = widgets.rbegin(); it != widgets.rend(); ++it) {
    if (!catchesPointer(*it->object) || !it->contains(at) || !shown(*it->object)) continue;
    PointerHit hit;
    hit.widget = it->object;
    for (SceneObject* o = it->object; o; o = o->parent())
      if (Button* button = o->get<Button>()) {
        // The nearest button decides: if it cannot be pressed the hit has no button, and one
        // further up is not tried in its place.
        if (button->interactable()) hit.button = button;
        break;
      }
    return hit;
  }
  return {};
}

std::uint64_t PointerRouter::source(std::int64_t pointer) const {
  // The 3 above bit 40 marks a pointer and the low 40 bits say which, so pointer 2 becomes (3 <<
  // 40) | 2. Steering wheels use 4 in the same place, so a finger and a wheel never share a
  // number.
  return (std::uint64_t(3) << 40) | (static_cast<std::uint64_t>(pointer) & 0xffffffffffu);
}

// Must run before any stored pointer is used. Grabbed widgets are not released here, since
// touching them would read objects of the scene that has gone; only the inputs held outside it are
// reset.
void PointerRouter::follow(std::uint64_t sceneSerial) {
  if (sceneSerial == serial_) return;
  // The last scene's objects are gone: only what is held outside them is let go.
  if (inputs_)
    for (auto& [pointer, g] : grabs_)
      if (g.kind == Kind::Control) inputs_->letGo(source(pointer));
  // The numbers 0 to size - 1 match those update gives the wheels, so no steering from the last
  // scene stays set.
  if (inputs_)
    for (std::size_t i = 0; i < wheels_.size(); ++i)
      inputs_->setSteering((std::uint64_t(4) << 40) | i, 0.0f);
  grabs_.clear();
  lists_.clear();
  wheels_.clear();
  groups_.clear();
  fields_.clear();
  typing_ = nullptr;
  scanned_ = 0;
  serial_ = sceneSerial;
}

void PointerRouter::scan(Scene& scene) {
  const auto& objects = scene.objects();
  // Goes on from where the last scan stopped, so a frame in which no objects were added costs one
  // comparison. follow sets the count back to 0 for a new scene.
  for (; scanned_ < objects.size(); ++scanned_) {
    SceneObject& o = *objects[scanned_];
    if (auto* list = o.get<SnapList>()) lists_[list].jump(list->panel());
    if (auto* wheel = o.get<SteeringWheel>())
      wheels_.emplace(wheel, WheelTurning(wheel->lock, wheel->returnSpeed));
    if (o.get<ControlLayoutGroup>()) groups_.push_back(&o);
    if (auto* field = o.get<TextField>()) fields_.push_back(field);
  }
}

// Screen pixels from one panel to the next, measured on the first panel. It is 0 when the list has
// no content, no panels or no placed panel, so callers guard before dividing by it.
float PointerRouter::spacing(const SnapList& list, glm::ivec2 screen) const {
  SceneObject* content = contentOf(list);
  if (!content || content->children().empty()) return 0.0f;
  // As drawn: a list scaled to a half moves a panel on for half the drag.
  const auto panel = placedOf(*content->children().front(), screen);
  return panel ? panel->bounds().width * kPanelSpacing : 0.0f;
}

void PointerRouter::slide(Slider& slider, glm::ivec2 screen, glm::vec2 at) {
  // Along the slider as drawn: the pointer taken back into its unturned rectangle.
  const auto placed = placedOf(slider.object(), screen);
  if (!placed || placed->rect.width <= 0.0f) return;
  const auto local = placed->drawn.unapply(at);
  if (!local) return;
  const UiRect& rect = placed->rect;
  // With the rectangle at x 100 and 200 wide, a pointer at 150 gives t = 0.25, which on a 0 to 10
  // slider sets 2.5. Past either end the value stays at that end.
  const float t = std::clamp((local->x - rect.x) / rect.width, 0.0f, 1.0f);
  slider.setValue(slider.minValue + t * (slider.maxValue - slider.minValue));
}

void PointerRouter::down(Scene& scene, std::uint64_t sceneSerial, glm::ivec2 screen, glm::vec2 at,
                         std::int64_t pointer) {
  follow(sceneSerial);
  scan(scene);
  // A second down without an up between them: the old grab is ended first, or its button or input
  // would stay held once the entry is overwritten.
  if (auto old = grabs_.find(pointer); old != grabs_.end()) {
    letGo(pointer, old->second);
    grabs_.erase(old);
  }
  const PointerHit hit = hitAt(scene, screen, at);
  SceneObject* target = nullptr;
  // The hit may be a picture or label inside a control, so the climb goes up to the first object
  // that handles pointers.
  for (SceneObject* o = hit.widget; o && !target; o = o->parent())
    if (handles(*o)) target = o;
  TextField* field = target ? target->get<TextField>() : nullptr;
  // Each press settles the typing anew: on a field it gets the keyboard, anywhere else typing
  // ends.
  if (field != typing_) typing_ = field;
  if (!target) return;

  Grab g;
  g.start = g.last = at;
  // Remembered for buttons too, so that move can turn a press on a panel into a drag of the list
  // round it.
  g.list = listAround(*target);
  auto* control = target->get<DrivingControl>();
  if (control && inputs_ && !target->get<Button>()) {
    // A control without bindings of its own (a brake pedal): only its input.
    g.kind = Kind::Control;
    g.control = control;
    inputs_->hold(source(pointer), control->input);
  } else if (Button* button = target->get<Button>()) {
    if (!button->interactable()) {
      if (!g.list) return;
      // A locked panel still lets the list be dragged.
      g.kind = Kind::List;
      g.button = nullptr;
      lists_[g.list].grab();
      grabs_[pointer] = g;
      return;
    }
    g.button = button;
    if (control && inputs_) {
      g.kind = Kind::Control;
      g.control = control;
      // The vehicle package runs the button's bindings as the input goes down.
      inputs_->hold(source(pointer), control->input);
    } else {
      g.kind = Kind::Button;
      button->press();
    }
  } else if (Slider* slider = target->get<Slider>()) {
    g.kind = Kind::Slider;
    g.slider = slider;
    slide(*slider, screen, at);
  } else if (SteeringWheel* wheel = target->get<SteeringWheel>()) {
    const auto placed = placedOf(*target, screen);
    if (!placed) return;
    g.kind = Kind::Wheel;
    g.wheel = wheel;
    // try_emplace keeps the turning the wheel already has and makes one only if the scan has not
    // met the wheel.
    wheels_.try_emplace(wheel, wheel->lock, wheel->returnSpeed)
        .first->second.grab(at, placed->centre());
  } else if (SnapList* list = target->get<SnapList>()) {
    g.kind = Kind::List;
    g.list = list;
    lists_[list].grab();
  } else {
    return; // a text field: it takes the keyboard, not the pointer
  }
  grabs_[pointer] = g;
}

void PointerRouter::move(Scene& scene, std::uint64_t sceneSerial, glm::ivec2 screen, glm::vec2 at,
                         std::int64_t pointer) {
  follow(sceneSerial);
  scan(scene);
  auto it = grabs_.find(pointer);
  if (it == grabs_.end()) return;
  Grab& g = it->second;
  // Only a Button grab changes into a drag; a Control grab keeps its input held however far the
  // pointer wanders. Up to kDragStart pixels the press remains a press, so a slightly shaky tap
  // still clicks.
  if (g.kind == Kind::Button && g.list && glm::length(at - g.start) > kDragStart) {
    // The press inside the list becomes a drag of the list.
    if (!g.button->removed()) g.button->release();
    g.kind = Kind::List;
    g.button = nullptr;
    lists_[g.list].grab();
    // The whole way since the press is applied at once, so the list catches up with the finger.
    // The sign is turned because dragging left shows later panels: with 400 pixels between panels,
    // going from x 500 to 300 moves on by +0.5 panel. The floor of 1 prevents a division by zero.
    lists_[g.list].drag(-(at.x - g.start.x) / std::max(spacing(*g.list, screen), 1.0f));
    g.last = at;
    return;
  }
  switch (g.kind) {
  case Kind::Slider:
    if (!g.slider->removed()) slide(*g.slider, screen, at);
    break;
  case Kind::List:
    if (const float s = spacing(*g.list, screen); s > 0.0f)
      lists_[g.list].drag(-(at.x - g.last.x) / s);
    break;
  case Kind::Wheel:
    if (auto placed = placedOf(g.wheel->object(), screen))
      wheels_.at(g.wheel).drag(at, placed->centre());
    break;
  // Moving does nothing to a held button; whether the pointer is still over it is judged in up.
  case Kind::Button:
  case Kind::Control:
    break;
  }
  g.last = at;
}

bool PointerRouter::up(Scene& scene, std::uint64_t sceneSerial, glm::ivec2 screen, glm::vec2 at,
                       std::int64_t pointer) {
  follow(sceneSerial);
  auto it = grabs_.find(pointer);
  if (it == grabs_.end()) return false;
  // Copied and erased before anything is released, so while the button's release and click run,
  // this pointer no longer counts as pressing it.
  const Grab g = it->second;
  grabs_.erase(it);
  if (g.kind != Kind::Button) {
    Grab copy = g;
    letGo(pointer, copy);
    return false;
  }
  Button* pressed = g.button;
  if (!pressed || pressed->removed()) return false;
  // Asked before the release, which may hide the button or move what is on top. Letting go
  // elsewhere, or under something that now covers it, releases without a click.
  const bool over = hitAt(scene, screen, at).button == pressed;
  pressed->release();
  // The release may have hidden it or changed the scene: click checks again.
  return over && pressed->click();
}

// Ends what a grab holds, without clicking. The entry in grabs_ is left for the caller to remove,
// since update does so while walking the map.
void PointerRouter::letGo(std::int64_t pointer, Grab& g) {
  switch (g.kind) {
  case Kind::Button:
    if (g.button && !g.button->removed()) g.button->release();
    break;
  case Kind::Control:
    if (inputs_) inputs_->letGo(source(pointer));
    break;
  case Kind::List:
    // The scroller picks the panel to settle on, and the list is told of it; update then steers
    // the scroller by the list's own panel.
    if (g.list && !g.list->removed()) g.list->goToPanel(lists_[g.list].release(g.list->panelCount));
    break;
  case Kind::Wheel:
    if (auto w = wheels_.find(g.wheel); w != wheels_.end()) w->second.release();
    break;
  case Kind::Slider:
    break;
  }
}

void PointerRouter::update(Scene& scene, std::uint64_t sceneSerial, glm::ivec2 screen, float dt,
                           const VehicleKit& kit) {
  follow(sceneSerial);
  scan(scene);
  // What a pointer holds that has gone from the screen is let go.
  for (auto it = grabs_.begin(); it != grabs_.end();) {
    Grab& g = it->second;
    // The widget whose disappearance ends the grab depends on the kind. A drag that began on a
    // button follows the list alone, and a Control grab follows its button when it has one.
    const Component* held = g.kind == Kind::Slider  ? static_cast<const Component*>(g.slider)
                            : g.kind == Kind::Wheel ? static_cast<const Component*>(g.wheel)
                            : g.kind == Kind::List  ? static_cast<const Component*>(g.list)
                            : g.button              ? static_cast<const Component*>(g.button)
                                                    : static_cast<const Component*>(g.control);
    if (held && (held->removed() || !held->object().activeInHierarchy())) {
      letGo(it->first, g);
      it = grabs_.erase(it);
    } else {
      ++it;
    }
  }
  if (typing_ && (typing_->removed() || !typing_->object().activeInHierarchy())) typing_ = nullptr;

  for (SceneObject* group : groups_) {
    if (group->removed()) continue;
    // Groups switched off here stay in groups_, so they come back when the kit's layout matches
    // again. Only a change is written.
    const bool wanted = group->get<ControlLayoutGroup>()->layout == kit.controlLayout();
    if (group->activeSelf() != wanted) group->setActive(wanted);
  }

  for (auto& [list, scroller] : lists_) {
    if (list->removed()) continue;
    // While a finger drags, its movement sets the position and track only gets the time; otherwise
    // the scroller is led towards the list's current panel.
    if (scroller.dragging())
      scroller.track(dt);
    else
      scroller.update(list->panel(), dt);
    SceneObject* content = contentOf(*list);
    const SceneObject* canvas = canvasOf(list->object());
    const float s = spacing(*list, screen);
    if (!content || !canvas || s <= 0.0f) continue;
    // Canvas units between panels: the panels side by side, the content slid to the position.
    const float units = s / canvasScale(*canvas->get<Canvas>(), screen);
    int k = 0;
    for (SceneObject* panel : content->children()) {
      const Vec3 p = panel->localPosition();
      // Only x is laid out, y and z stay as they were. Comparing first means a list at rest writes
      // no positions.
      if (p.x != units * static_cast<float>(k)) panel->setLocalPosition({units * k, p.y, p.z});
      ++k;
    }
    const Vec3 c = content->localPosition();
    // The content moves against the scroll. At 600 pixels between panels and a canvas scale of 2,
    // units is 300: the panels stand at 0, 300 and 600, and position 1.5 puts the content at -450.
    const float x = -units * scroller.position();
    if (c.x != x) content->setLocalPosition({x, c.y, c.z});
  }

  std::uint64_t index = 0;
  for (auto& [wheel, turning] : wheels_) {
    turning.update(dt);
    const bool working = !wheel->removed() && wheel->object().activeInHierarchy();
    // A hidden or removed wheel sends 0 rather than nothing, or its last steering would remain in
    // force. It is still counted, so the numbers cover the whole map, as follow expects.
    if (inputs_)
      inputs_->setSteering((std::uint64_t(4) << 40) | index, working ? turning.steering() : 0.0f);
    ++index;
  }

  // A text field's placeholder shows while nothing is typed in it. Only the fields the scan
  // found: asking every object of a level for one, every frame, cost a millisecond a frame.
  for (const TextField* field : fields_) {
    if (field->removed()) continue;
    const Text* text = fieldText(*field, field->text);
    SceneObject* holder = childAtPath(field->object(), field->placeholder);
    if (!text || !holder) continue;
    const bool empty = text->text().empty();
    if (holder->activeSelf() != empty) holder->setActive(empty);
  }
}

// Lets go without clicking, since only up clicks; a button pressed at that moment is released and
// does nothing more.
void PointerRouter::cancelAll() {
  for (auto& [pointer, g] : grabs_) {
    const Component* held = g.button ? static_cast<const Component*>(g.button) : nullptr;
    if (held && held->removed()) continue;
    letGo(pointer, g);
  }
  grabs_.clear();
}

// A press that became a list drag has lost its button and does not count. With several pointers
// down, the first in the map's order is given.
Button* PointerRouter::pressed() const noexcept {
  for (const auto& [pointer, g] : grabs_)
    if (g.button && (g.kind == Kind::Button || g.kind == Kind::Control)) return g.button;
  return nullptr;
}

bool PointerRouter::isPressed(const Button& button) const noexcept {
  for (const auto& [pointer, g] : grabs_)
    if (g.button == &button && (g.kind == Kind::Button || g.kind == Kind::Control)) return true;
  return false;
}

void PointerRouter::typed(std::string_view text) {
  if (!typing_ || typing_->removed() || !typing_->object().activeInHierarchy()) return;
  Text* into = fieldText(*typing_, typing_->text);
  if (!into) return;
  std::vector<char32_t> kept;
  for (char32_t c : decodeUtf8(text))
    if (typeable(c)) kept.push_back(c);
  // The limit applies to the old and new text joined, so a long paste keeps its beginning and
  // loses its end.
  const std::string now = into->text() + encodeUtf8(kept);
  into->setText(utf8Prefix(now, static_cast<std::size_t>(typing_->maxLength)));
}

void PointerRouter::erase() {
  if (!typing_ || typing_->removed()) return;
  if (Text* into = fieldText(*typing_, typing_->text)) into->setText(utf8DropLast(into->text()));
}

float PointerRouter::wheelAngle(const SteeringWheel& wheel) const {
  auto it = wheels_.find(&wheel);
  return it == wheels_.end() ? 0.0f : it->second.angle();
}

// Can lie between two panels while the list slides, such as 1.5. A list the router has not met yet
// gives its own panel number.
float PointerRouter::listPosition(const SnapList& list) const {
  auto it = lists_.find(&list);
  return it == lists_.end() ? static_cast<float>(list.panel()) : it->second.position();
}

} // namespace engine
