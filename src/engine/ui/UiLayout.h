#pragma once
// Where the user interface sits on a screen: the rectangles of the Layout components (see
// platform/Layout.h) worked out for a screen size in pixels. Headless runs compute them too,
// for scripts (expect rect, click) and for the pointer's hit tests; the renderer draws with the
// same rectangles. Screen rectangles are in pixels, origin top-left, y down. An object's local
// position moves its rectangle (canvas units, y down), so animations and snapping lists move
// what is drawn and what takes the pointer alike.

#include <glm/vec2.hpp>

#include <optional>
#include <vector>

class Canvas;
class SceneObject;

namespace engine {

class Scene;

struct UiRect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;

  glm::vec2 centre() const noexcept { return {x + width * 0.5f, y + height * 0.5f}; }
  // Edges included at the top-left, excluded at the bottom-right.
  bool contains(glm::vec2 p) const noexcept {
    return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height;
  }
};

struct PlacedWidget {
  SceneObject* object;
  UiRect rect;
};

// Pixels per canvas unit: the canvas's reference height matches the screen's height.
float canvasScale(const Canvas& canvas, glm::ivec2 screen);

// The canvas an object's user interface belongs to: its outermost ancestor-or-self with a
// Canvas; nullptr when it has none.
SceneObject* canvasOf(const SceneObject& object);

// The rectangle of an object under a canvas (the canvas itself covers the screen); nullopt for
// an object outside any canvas. Inactive objects have rectangles too.
std::optional<UiRect> rectOf(const SceneObject& object, glm::ivec2 screen);

// Every object under the scene's canvases, active in hierarchy, in drawing order: canvases
// in scene order, each object before its children, later siblings above earlier ones.
std::vector<PlacedWidget> drawOrder(const Scene& scene, glm::ivec2 screen);

} // namespace engine
