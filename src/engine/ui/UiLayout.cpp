#include "engine/ui/UiLayout.h"

#include "engine/Scene.h"

#include "platform/Layout.h"
#include "platform/SceneObject.h"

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

void collect(SceneObject& object, const UiRect& rect, float scale, std::vector<PlacedWidget>& out) {
  out.push_back(PlacedWidget{&object, rect});
  for (SceneObject* child : object.children())
    if (!child->removed() && child->activeInHierarchy())
      collect(*child, place(*child, rect, scale), scale, out);
}

void findCanvases(SceneObject& object, glm::ivec2 screen, std::vector<PlacedWidget>& out) {
  if (object.removed() || !object.activeInHierarchy()) return;
  if (const Canvas* canvas = object.get<Canvas>()) {
    collect(object, screenRect(screen), canvasScale(*canvas, screen), out);
    return;
  }
  for (SceneObject* child : object.children())
    findCanvases(*child, screen, out);
}

} // namespace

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
  SceneObject* canvasObject = canvasOf(object);
  if (!canvasObject) return std::nullopt;
  const float scale = canvasScale(*canvasObject->get<Canvas>(), screen);
  std::vector<const SceneObject*> chain;
  for (const SceneObject* o = &object; o != canvasObject; o = o->parent())
    chain.push_back(o);
  UiRect rect = screenRect(screen);
  for (auto it = chain.rbegin(); it != chain.rend(); ++it)
    rect = place(**it, rect, scale);
  return rect;
}

std::vector<PlacedWidget> drawOrder(const Scene& scene, glm::ivec2 screen) {
  std::vector<PlacedWidget> out;
  for (SceneObject* root : scene.roots())
    findCanvases(*root, screen, out);
  return out;
}

} // namespace engine
