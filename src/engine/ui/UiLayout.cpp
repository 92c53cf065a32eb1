#include "engine/ui/UiLayout.h"

#include "engine/Scene.h"
#include "engine/ui/UiComponents.h"

#include "platform/Camera.h"

#include "platform/Layout.h"
#include "platform/SceneObject.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/mat3x3.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// The child's rectangle inside its parent's; scale turns canvas units into pixels. The object's
// local position (x right, y down, canvas units) moves it: animations and snapping lists move
// widgets so.
UiRect place(const SceneObject& object, const UiRect& parent, float scale) {
  const Layout* layout = object.get<Layout>();
  const Vec3 moved = object.localPosition() * scale;
  if (!layout) { // a widget without a Layout fills its parent
    UiRect r = parent;
    r.x += moved.x;
    r.y += moved.y;
    return r;
  }
  UiRect r;
  const glm::vec2 span{layout->anchorMax.x - layout->anchorMin.x,
                       layout->anchorMax.y - layout->anchorMin.y};
  r.width = span.x * parent.width + layout->size.x * scale;
  r.height = span.y * parent.height + layout->size.y * scale;
  // The anchors' point at the pivot fractions, moved by the offset, is where the pivot sits.
  const float ax = parent.x + (layout->anchorMin.x + span.x * layout->pivot.x) * parent.width;
  const float ay = parent.y + (layout->anchorMin.y + span.y * layout->pivot.y) * parent.height;
  r.x = ax + layout->offset.x * scale - layout->pivot.x * r.width + moved.x;
  r.y = ay + layout->offset.y * scale - layout->pivot.y * r.height + moved.y;
  return r;
}

UiRect screenRect(glm::ivec2 screen) {
  return UiRect{0.0f, 0.0f, static_cast<float>(screen.x), static_cast<float>(screen.y)};
}

// The child placed in its parent: its rectangle in the parent's, drawn as the parent's
// transform after its own.
PlacedWidget placeChild(SceneObject& child, const PlacedWidget& parent, float scale) {
  const UiRect rect = place(child, parent.rect, scale);
  return PlacedWidget{&child, rect, parent.drawn * transformOf(child, rect)};
}

void collect(const PlacedWidget& placed, float scale, bool hudHidden,
             std::vector<PlacedWidget>& out) {
  out.push_back(placed);
  for (SceneObject* child : placed.object->children())
    if (!child->removed() && child->activeInHierarchy() && !(hudHidden && child->get<DrivingHud>()))
      collect(placeChild(*child, placed, scale), scale, hudHidden, out);
}

// The canvas covers the screen as it is: its own transform is not drawn.
PlacedWidget placedCanvas(SceneObject& canvas, glm::ivec2 screen) {
  return PlacedWidget{&canvas, screenRect(screen), UiTransform{}};
}

// The active canvases (a canvas inside one is drawn as its widget) and the active cameras.
void findCanvases(SceneObject& object, std::vector<SceneObject*>& canvases,
                  std::vector<SceneObject*>& cameras) {
  if (object.removed() || !object.activeInHierarchy()) return;
  if (object.get<Canvas>()) {
    canvases.push_back(&object);
    return;
  }
  if (object.get<Camera>()) cameras.push_back(&object);
  for (SceneObject* child : object.children())
    findCanvases(*child, canvases, cameras);
}

} // namespace

std::optional<glm::vec2> UiTransform::unapply(glm::vec2 p) const noexcept {
  // Less than a millionth of its area left: edge-on, nothing to find there.
  const float det = glm::determinant(linear);
  if (!(std::abs(det) >= 1e-6f)) return std::nullopt;
  return glm::inverse(linear) * (p - offset);
}

UiTransform transformOf(const SceneObject& object, const UiRect& rect) {
  const Vec3 s = object.localScale();
  const glm::mat3 m = glm::mat3_cast(object.localRotation()) *
                      glm::mat3(glm::vec3(s.x, 0, 0), glm::vec3(0, s.y, 0), glm::vec3(0, 0, s.z));
  // Seen straight on: what the turned and scaled x and y axes show on the screen's plane.
  UiTransform t;
  t.linear = glm::mat2(glm::vec2(m[0]), glm::vec2(m[1]));
  const Layout* layout = object.get<Layout>();
  const glm::vec2 pivot = layout ? layout->pivot : glm::vec2(0.5f);
  const glm::vec2 at{rect.x + pivot.x * rect.width, rect.y + pivot.y * rect.height};
  t.offset = at - t.linear * at;
  return t;
}

std::array<glm::vec2, 4> PlacedWidget::corners() const noexcept {
  const float right = rect.x + rect.width;
  const float bottom = rect.y + rect.height;
  return {drawn.apply({rect.x, rect.y}), drawn.apply({right, rect.y}), drawn.apply({right, bottom}),
          drawn.apply({rect.x, bottom})};
}

bool PlacedWidget::contains(glm::vec2 p) const noexcept {
  const auto local = drawn.unapply(p);
  return local && rect.contains(*local);
}

UiRect PlacedWidget::bounds() const noexcept {
  const auto c = corners();
  glm::vec2 lo = c[0];
  glm::vec2 hi = c[0];
  for (const glm::vec2& p : c) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  return UiRect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

float canvasScale(const Canvas& canvas, glm::ivec2 screen) {
  return canvas.referenceSize.y > 0.0f ? static_cast<float>(screen.y) / canvas.referenceSize.y
                                       : 1.0f;
}

SceneObject* canvasOf(const SceneObject& object) {
  SceneObject* found = nullptr;
  for (const SceneObject* o = &object; o; o = o->parent())
    if (o->get<Canvas>()) found = const_cast<SceneObject*>(o);
  return found;
}

std::optional<UiRect> rectOf(const SceneObject& object, glm::ivec2 screen) {
  const auto placed = placedOf(object, screen);
  if (!placed) return std::nullopt;
  return placed->rect;
}

std::optional<PlacedWidget> placedOf(const SceneObject& object, glm::ivec2 screen) {
  SceneObject* canvasObject = canvasOf(object);
  if (!canvasObject) return std::nullopt;
  const float scale = canvasScale(*canvasObject->get<Canvas>(), screen);
  std::vector<SceneObject*> chain;
  for (const SceneObject* o = &object; o != canvasObject; o = o->parent())
    chain.push_back(const_cast<SceneObject*>(o));
  PlacedWidget placed = placedCanvas(*canvasObject, screen);
  for (auto it = chain.rbegin(); it != chain.rend(); ++it)
    placed = placeChild(**it, placed, scale);
  return placed;
}

std::vector<PlacedWidget> drawOrder(const Scene& scene, glm::ivec2 screen) {
  std::vector<SceneObject*> canvases;
  std::vector<SceneObject*> cameras;
  for (SceneObject* root : scene.roots())
    findCanvases(*root, canvases, cameras);
  return drawOrder(canvases, screen, cutsceneSees(cameras));
}

std::vector<SceneObject*> canvasesOf(const Scene& scene) {
  std::vector<SceneObject*> out;
  std::vector<SceneObject*> stack(scene.roots().rbegin(), scene.roots().rend());
  while (!stack.empty()) {
    SceneObject* o = stack.back();
    stack.pop_back();
    if (o->get<Canvas>()) {
      out.push_back(o); // a canvas inside it is drawn as its widget
      continue;
    }
    stack.insert(stack.end(), o->children().rbegin(), o->children().rend());
  }
  return out;
}

std::vector<PlacedWidget> drawOrder(std::span<SceneObject* const> canvases, glm::ivec2 screen,
                                    bool hudHidden) {
  std::vector<PlacedWidget> out;
  for (SceneObject* canvas : canvases)
    if (!canvas->removed() && canvas->activeInHierarchy())
      collect(placedCanvas(*canvas, screen), canvasScale(*canvas->get<Canvas>(), screen), hudHidden,
              out);
  return out;
}

std::vector<SceneObject*> camerasOf(const Scene& scene) {
  std::vector<SceneObject*> out;
  std::vector<SceneObject*> stack(scene.roots().rbegin(), scene.roots().rend());
  while (!stack.empty()) {
    SceneObject* o = stack.back();
    stack.pop_back();
    if (o->get<Camera>()) out.push_back(o);
    stack.insert(stack.end(), o->children().rbegin(), o->children().rend());
  }
  return out;
}

bool cutsceneSees(std::span<SceneObject* const> cameras) {
  const SceneObject* seeing = nullptr;
  int depth = 0;
  for (const SceneObject* o : cameras) {
    if (o->removed() || !o->activeInHierarchy()) continue;
    const Camera* camera = o->get<Camera>();
    if (!camera) continue;
    if (!seeing || camera->depth > depth) {
      seeing = o;
      depth = camera->depth;
    }
  }
  return seeing && seeing->get<CutsceneCamera>();
}

} // namespace engine
