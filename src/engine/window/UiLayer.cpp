/*
 * Draws the scene's widgets through one 2D batch and turns window events into pointer and typing
 * calls. Events change the state held by the runtime and its PointerRouter (buttons pressed, wheel
 * angle, field typed in), and drawing reads that state back. Each draw() places the widgets
 * afresh, finds the button under the mouse, then goes through them parents first, handing opacity,
 * clips and left-out marks down to the children. The rectangles it records in drawn_ answer
 * screenRect until the next draw or scene.
 */
#include "engine/window/UiLayer.h"

#include "engine/BackgroundTask.h"
#include "engine/Runtime.h"
#include "engine/input/PointerEvents.h"
#include "engine/ui/MinimapView.h"
#include "engine/ui/PointerRouter.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiPrefetch.h"
#include "engine/ui/WidgetLooks.h"

#include "platform/Layout.h"
#include "platform/Minimap.h"
#include "platform/SceneObject.h"
#include "platform/SnapList.h"
#include "platform/Widgets.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {

namespace {

Rect toRect(const UiRect& r) {
  return {r.x, r.y, r.width, r.height};
}

// Cast by number, so both enums must keep the same values in the same order.
TextAlign alignOf(Text::Align a) {
  return static_cast<TextAlign>(static_cast<int>(a));
}

glm::vec4 faded(glm::vec4 c, float alpha) {
  return {c.r, c.g, c.b, c.a * alpha};
}

} // namespace

UiLayer::UiLayer(Runtime& runtime, TextureCache& textures, Fonts& fonts, float uiScale)
    : runtime_(runtime), textures_(textures), text_(fonts, &textures.atlas()), uiScale_(uiScale) {}

// The same sum as pixelSize in textStyleOf; change both together. Size 20 at canvas scale 0.5 and
// interface scale 2 gives 20 pixels, unless kSmallestText times 2 is more.
float UiLayer::textPixels(float fontSize, float canvasScale) const {
  return std::max(fontSize * canvasScale * uiScale_, kSmallestText * uiScale_);
}

// Forgetting lookedUp_ forces a new look-up even if the new scene has the old one's address and
// version. The widget pointers kept in drawn_ and hovered_ belong to the scene being left.
void UiLayer::sceneEntered(Scene&) {
  drawn_.clear();
  hovered_ = nullptr;
  lookedUp_ = nullptr;
}

void UiLayer::lookUp(const Scene& scene) {
  // Canvases, cameras and map sources are kept from frame to frame, so a change to them shows up
  // only once structureVersion() has moved.
  if (lookedUp_ == &scene && lookedUpVersion_ == scene.structureVersion()) return;
  lookedUp_ = &scene;
  lookedUpVersion_ = scene.structureVersion();
  canvases_ = canvasesOf(scene);
  cameras_ = camerasOf(scene);
  mapSources_ = minimapSources(scene);
}

// Objects add up over several calls; only nullptr brings them back, all at once.
void UiLayer::leaveOut(const SceneObject* object) {
  if (object)
    leftOut_.insert(object);
  else
    leftOut_.clear();
}

// Left-out widgets have no entry. Fully transparent ones do, since draw() records the rectangle
// before it tests the opacity.
std::optional<Rect> UiLayer::screenRect(const SceneObject& object) const {
  auto it = drawn_.find(&object);
  if (it == drawn_.end()) return std::nullopt;
  return it->second;
}

bool UiLayer::pressed(const Button& button) const {
  const PointerRouter* router = pointerRouterOf(runtime_);
  return router && router->isPressed(button);
}

bool UiLayer::event(Scene*, const SDL_Event& e) {
  PointerRouter* router = pointerRouterOf(runtime_);
  if (router && router->typing()) {
    if (e.type == SDL_TEXTINPUT) {
      router->typed(e.text.text);
      return true;
    }
    // While a field is typed in, every key press is used up here, handled or not. The characters
    // themselves come as SDL_TEXTINPUT, so the default case has nothing to add.
    if (e.type == SDL_KEYDOWN) {
      switch (e.key.keysym.scancode) {
      case SDL_SCANCODE_BACKSPACE:
        router->erase();
        break;
      case SDL_SCANCODE_RETURN:
      case SDL_SCANCODE_KP_ENTER:
      case SDL_SCANCODE_ESCAPE:
        router->endTyping();
        break;
      default:
        break;
      }
      // Keys typed into a field do not drive.
      return true;
    }
  }
  const auto p = pointerEvent(e);
  if (!p) return false;
  // Only pointer 0 sets the place that draw() tests for hovering; other pointers press and drag
  // without it.
  if (p->id == 0) mouse_ = p->at;
  switch (p->kind) {
  case PointerEvent::Kind::Down:
    // Other buttons are not used up and go on to the layers below.
    if (!p->primaryButton) return false;
    runtime_.pointerDown(p->id, p->at);
    return true;
  case PointerEvent::Kind::Move:
    runtime_.pointerMove(p->id, p->at);
    return true;
  case PointerEvent::Kind::Up:
    if (!p->primaryButton) return false;
    if (runtime_.pointerUp(p->id, p->at) && clicked_) clicked_();
    return true;
  }
  return false;
}

// Runs every frame but calls SDL only when typing begins or ends, with typingOn_ remembering the
// last state. The field's bounds are given to SDL before input starts; if it cannot be placed,
// input starts without them.
void UiLayer::startOrStopTyping(glm::ivec2 screen) {
  const PointerRouter* router = pointerRouterOf(runtime_);
  const TextField* field = router ? router->typing() : nullptr;
  if (field && !typingOn_) {
    if (auto placed = placedOf(field->object(), screen)) {
      const UiRect r = placed->bounds();
      SDL_Rect where{static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.width),
                     static_cast<int>(r.height)};
      SDL_SetTextInputRect(&where);
    }
    SDL_StartTextInput();
  } else if (!field && typingOn_) {
    SDL_StopTextInput();
  }
  typingOn_ = field != nullptr;
}

void UiLayer::drawImage(const SceneObject& o, Rect rect, float alpha) {
  const Image* image = o.get<Image>();
  if (!image) return;
  glm::vec4 tint = image->color;
  const Sprite* sprite = image->sprite();
  if (const Button* button = o.get<Button>()) {
    // The first match wins: a disabled button never looks pressed, and a pressed one keeps that
    // look while the mouse is over it.
    const ButtonState state = !button->interactable() ? ButtonState::Disabled
                              : pressed(*button)      ? ButtonState::Pressed
                              : hovered_ == button    ? ButtonState::Hovered
                                                      : ButtonState::Normal;
    tint *= buttonTint(*button, state);
    sprite = buttonSprite(*button, state, sprite);
  }
  tint.a *= alpha;
  if (tint.a <= 0.0f) return;
  // From the shared atlas, so that it batches with the widgets round it.
  const UiPicture picture = textures_.uiSprite(sprite);
  const GlTexture& texture = *picture.texture;
  const Rect uv{picture.uv.x, picture.uv.y, picture.uv.z, picture.uv.w};
  // Fitted before the wheel and fill cases below, so both work on the fitted rectangle.
  if (image->preserveAspect && sprite) rect = fitAspect(rect, glm::vec2(picture.size));
  if (const auto* wheel = o.get<SteeringWheel>()) {
    // The wheel turns round its centre.
    const PointerRouter* router = pointerRouterOf(runtime_);
    const float a = glm::radians(router ? router->wheelAngle(*wheel) : 0.0f);
    const glm::vec2 c{rect.x + rect.w * 0.5f, rect.y + rect.h * 0.5f};
    const glm::vec2 half{rect.w * 0.5f, rect.h * 0.5f};
    const std::array<glm::vec2, 4> corners{glm::vec2(-half.x, -half.y), glm::vec2(half.x, -half.y),
                                           glm::vec2(half.x, half.y), glm::vec2(-half.x, half.y)};
    const std::array<glm::vec2, 4> uvs{glm::vec2(0, 0), glm::vec2(1, 0), glm::vec2(1, 1),
                                       glm::vec2(0, 1)};
    std::array<Vertex2D, 4> quad;
    for (std::size_t i = 0; i < 4; ++i) {
      const glm::vec2 k = corners[i];
      // With y pointing down, a positive angle turns clockwise: at 90 degrees the corner (-10,
      // -10) goes to (10, -10), from top left to top right.
      quad[i].position = c + glm::vec2(k.x * std::cos(a) - k.y * std::sin(a),
                                       k.x * std::sin(a) + k.y * std::cos(a));
      // The unit corners are mapped into the picture's own part of the atlas; 0 to 1 would show
      // the whole atlas.
      quad[i].uv = glm::vec2(uv.x, uv.y) + uvs[i] * glm::vec2(uv.w, uv.h);
      quad[i].colour = toRgba8(tint);
    }
    batch_->quad(texture, quad);
    return;
  }
  if (image->fillAmount() >= 1.0f) {
    batch_->draw(texture, rect, uv, tint);
    return;
  }
  const auto triangles =
      filledQuad(rect, uv, image->fillMethod, image->fillFromEnd, image->fillAmount(), tint);
  if (!triangles.empty()) batch_->triangles(texture, triangles);
}

UiPrefetchJobs UiLayer::prefetchJobs(const std::vector<PlacedWidget>& widgets,
                                     glm::ivec2 screen) const {
  // As drawImage and drawText would draw them; a guess that misses only costs its work.
  UiPrefetchJobs jobs;
  for (const PlacedWidget& w : widgets) {
    const SceneObject& o = *w.object;
    if (const Image* image = o.get<Image>()) {
      const Sprite* sprite = image->sprite();
      // Only the normal and disabled looks are prepared; a hovered or pressed button's sprite may
      // still have to be made when it is drawn.
      if (const Button* button = o.get<Button>())
        sprite = buttonSprite(
            *button, button->interactable() ? ButtonState::Normal : ButtonState::Disabled, sprite);
      if (const auto* asset = dynamic_cast<const SpriteAsset*>(sprite))
        jobs.pictures.push_back({asset, asset->source()});
    }
    if (const Text* text = o.get<Text>()) {
      const SceneObject* canvas = canvasOf(o);
      const float scale = canvas ? canvasScale(*canvas->get<Canvas>(), screen) : 1.0f;
      // The text is copied into the job, because shown() returns only a view and the job is worked
      // on by another thread.
      jobs.texts.push_back({std::string(shown(*text)), toRect(w.rect), textStyle(*text, scale)});
    }
  }
  return jobs;
}

void UiLayer::drawSlider(const SceneObject& o, Rect rect, float alpha) {
  const Slider* slider = o.get<Slider>();
  if (!slider) return;
  const float span = slider->maxValue - slider->minValue;
  // An empty or reversed range puts the handle at the left end instead of dividing by zero. For a
  // range of 10 to 30, the value 15 gives 0.25.
  const float t = span > 0.0f ? (slider->value() - slider->minValue) / span : 0.0f;
  // The bar takes the middle 40% of the height: in a rectangle 40 high, 12 are left free above and
  // below a bar of 16.
  const float inset = rect.h * 0.3f;
  const Rect track{rect.x, rect.y + inset, rect.w, rect.h - 2 * inset};
  batch_->fill({track.x, track.y, track.w * t, track.h}, faded({0.98f, 0.78f, 0.2f, 1.0f}, alpha));
  const float side = rect.h;
  // Centred on the end of the filled part, so at either end of the range half the handle reaches
  // past the rectangle.
  const Rect handle{rect.x + rect.w * t - side * 0.5f, rect.y, side, side};
  batch_->fill(handle, faded({1.0f, 1.0f, 1.0f, 1.0f}, alpha));
  batch_->frame(handle, std::max(2.0f, side * 0.08f), faded({0.2f, 0.2f, 0.25f, 1.0f}, alpha));
}

std::string_view UiLayer::shown(const ::Text& text) const {
  return text.translate ? runtime_.translator().translate(text.text()) : text.text();
}

TextStyle textStyleOf(const ::Text& text, float canvasScale, float uiScale, bool rightToLeft) {
  TextStyle style;
  style.pixelSize =
      std::max(text.fontSize * canvasScale * uiScale, UiLayer::kSmallestText * uiScale);
  // pixelSize is never below this, as both use the same floor. The colour is left for the caller
  // to set.
  style.minPixelSize = UiLayer::kSmallestText * uiScale;
  style.align = alignOf(text.alignment);
  style.wrap = text.wrap;
  style.face = text.bold ? FontFace::Bold : FontFace::Regular;
  style.rightToLeft = rightToLeft;
  return style;
}

TextStyle UiLayer::textStyle(const ::Text& text, float canvasScale) const {
  return textStyleOf(text, canvasScale, uiScale_, runtime_.translator().language().rightToLeft);
}

void UiLayer::drawText(const SceneObject& o, Rect rect, float alpha, float scale) {
  const Text* text = o.get<Text>();
  if (!text) return;
  TextStyle style = textStyle(*text, scale);
  style.colour = faded(text->color, alpha);
  const TextBlock block = text_.draw(batch_->list(), *batch_, shown(*text), rect, style);
  // The caret of the field being typed in, after its text.
  const PointerRouter* router = pointerRouterOf(runtime_);
  const TextField* typing = router ? router->typing() : nullptr;
  // The caret belongs to one text only: a direct child of the field, with the name the field gives
  // in its text member.
  if (!typing || o.parent() != &typing->object() || o.name() != typing->text) return;
  // Shown for 530 ms, then hidden for 530: at 600 ms the quotient is 1 and nothing is drawn, at
  // 1100 it is 2 and the caret is back.
  if ((SDL_GetTicks() / 530) % 2) return;
  float x = rect.x;
  for (const PlacedGlyph& g : block.glyphs)
    x = std::max(x, rect.x + g.x + static_cast<float>(g.glyph.width) + 2.0f);
  if (block.glyphs.empty()) {
    // An empty field has no glyph to follow, so the caret goes by the alignment's column. The
    // remainder relies on values numbered row by row, left to right: 4 gives 1, the centre.
    const int column = static_cast<int>(style.align) % 3;
    x = column == 0 ? rect.x : column == 1 ? rect.x + rect.w * 0.5f : rect.right() - 2.0f;
  }
  const float h = std::min(rect.h, style.pixelSize * 1.2f);
  batch_->fill({std::round(x), rect.y + (rect.h - h) * 0.5f, std::max(2.0f, h * 0.06f), h},
               style.colour);
}

void UiLayer::draw(Scene& scene, glm::ivec2 screen, DrawStats& stats) {
  startOrStopTyping(screen);
  lookUp(scene);
  const auto widgets = drawOrder(canvases_, screen, cutsceneSees(cameras_));
  // Cleared before the early return below, so that a frame without widgets leaves no old
  // rectangles for screenRect.
  drawn_.clear();
  // Tested anew each frame, since widgets can move under a mouse that is still.
  hovered_ = mouse_ ? hitAt(widgets, *mouse_).button : nullptr;
  if (widgets.empty()) return;
  if (!batch_) {
    // The first frame's pictures and text are made on a thread of their own while the batch's
    // shaders compile (UiPrefetch.h).
    BackgroundTask<UiPrefetched> ahead(
        [jobs = prefetchJobs(widgets, screen)] { return prefetch(jobs); });
    batch_ = std::make_unique<Batch2D>();
    // The results are taken over before any widget is drawn, so the loop below finds these fonts
    // and pictures already made.
    UiPrefetched made = ahead.take();
    text_.fonts().adopt(std::move(made.fonts));
    for (UiPrefetched::Picture& p : made.pictures)
      textures_.adoptPainted(p.asset, std::move(p.pixels), std::move(p.error));
  }
  batch_->begin(screen);
  const UiPicture white = textures_.uiWhite();
  // Plain fills then use a white point of the shared atlas, the texture the pictures come from,
  // and need no change of texture between them.
  batch_->useWhite(*white.texture, {white.uv.x, white.uv.y});
  // Alphas down the canvas groups, and the clip of snapping lists, parents before children.
  std::unordered_map<const SceneObject*, float> alphas;
  std::unordered_map<const SceneObject*, Rect> clips;
  std::unordered_map<const SceneObject*, bool> hidden;
  for (const PlacedWidget& w : widgets) {
    const SceneObject& o = *w.object;
    const SceneObject* parent = o.parent();
    // A parent that is not among the widgets has no entry, and its child starts fully opaque.
    // Nested groups multiply: 0.5 inside 0.5 gives 0.25.
    float alpha = parent && alphas.count(parent) ? alphas[parent] : 1.0f;
    if (const CanvasGroup* group = o.get<CanvasGroup>()) alpha *= group->alpha();
    alphas[&o] = alpha;
    // Being left out passes down through hidden, so a whole subtree goes with its top object.
    const bool out = leftOut_.count(&o) || (parent && hidden[parent]);
    hidden[&o] = out;
    std::optional<Rect> clip;
    if (parent && clips.count(parent)) clip = clips[parent];
    // Drawn in its layout rectangle, turned and scaled by its transform and its parents'; what
    // it covers on the screen (clips, picture checks) is the upright rectangle round that.
    const Rect rect = toRect(w.rect);
    const Rect covered = toRect(w.bounds());
    // A list clips itself as well as its children, and a list within a list keeps only the
    // overlap: 100 to 300 with 250 to 400 leaves 250 to 300.
    if (o.get<SnapList>()) clip = clip ? intersect(*clip, covered) : covered;
    if (clip) clips[&o] = *clip;
    if (out) continue;
    drawn_[&o] = clip ? intersect(*clip, covered) : covered;
    if (alpha <= 0.0f) continue;
    if (clip) batch_->pushClip(*clip);
    batch_->transform(w.drawn.linear, w.drawn.offset);
    const SceneObject* canvas = canvasOf(o);
    const float scale = canvas ? canvasScale(*canvas->get<Canvas>(), screen) : 1.0f;
    drawImage(o, rect, alpha);
    drawSlider(o, rect, alpha);
    if (const Minimap* map = o.get<Minimap>()) {
      auto triangles = minimapTriangles(mapSources_, *map, rect);
      // Solid colours: the atlas's white point.
      for (Vertex2D& v : triangles)
        v.uv = glm::vec2(white.uv.x, white.uv.y);
      // Keeps map triangles that reach past the widget from being drawn over its neighbours. This
      // clip is popped before the list's own, pushed earlier.
      batch_->pushClip(covered);
      if (!triangles.empty()) batch_->triangles(*white.texture, triangles);
      batch_->popClip();
    }
    drawText(o, rect, alpha, scale);
    // Put back to none, so that this widget's turn and scale do not carry over to the next.
    batch_->transform();
    if (clip) batch_->popClip();
  }
  batch_->end();
  stats.add(batch_->stats());
}

} // namespace engine
