#pragma once
// Where the user interface sits on a screen: the rectangles of the Layout components (see
// platform/Layout.h) worked out for a screen size in pixels. Headless runs compute them too,
// for scripts (expect rect, click) and for the pointer's hit tests; the renderer draws with the
// same rectangles. Screen rectangles are in pixels, origin top-left, y down. An object's local
// position moves its rectangle (canvas units, y down), so animations and snapping lists move
// what is drawn and what takes the pointer alike.
//
// A widget's transform turns and scales what is drawn of it, and so where the pointer finds
// it: PlacedWidget::drawn is the one place that works this out, for the drawing, the pointer's
// hit test and the scripts alike.

#include <glm/mat2x2.hpp>
#include <glm/vec2.hpp>

#include <array>
#include <optional>
#include <span>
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

// A map of screen points: from where a widget's layout rectangle lies to where it is drawn.
struct UiTransform {
  glm::mat2 linear{1.0f};
  glm::vec2 offset{0.0f};

  glm::vec2 apply(glm::vec2 p) const noexcept { return linear * p + offset; }
  // This after inner.
  UiTransform operator*(const UiTransform& inner) const noexcept {
    return {linear * inner.linear, linear * inner.offset + offset};
  }
  // The point of the layout rectangle drawn at screen point p; nullopt when the widget is
  // turned edge-on (or scaled to nothing) and so covers no screen at all.
  std::optional<glm::vec2> unapply(glm::vec2 p) const noexcept;
};

// How an object's own transform changes the drawing of its rectangle: its local rotation and
// scale, about its pivot (the Layout's, the centre without one), seen straight on. A turn about
// the vertical axis narrows it (edge-on at 90 degrees), one about the horizontal axis makes it
// lower, one about z turns it on screen (clockwise for a positive angle: y is down).
UiTransform transformOf(const SceneObject& object, const UiRect& rect);

struct PlacedWidget {
  SceneObject* object;
  UiRect rect;       // the layout rectangle, before any turn or scale
  UiTransform drawn; // its transform and its parents', from rect to the screen
  // The corners as drawn: rect's top-left, top-right, bottom-right, bottom-left.
  std::array<glm::vec2, 4> corners() const noexcept;
  // Whether the screen point is on the widget as drawn (edges as UiRect::contains): never for
  // a widget turned edge-on.
  bool contains(glm::vec2 p) const noexcept;
  // The screen rectangle round the widget as drawn.
  UiRect bounds() const noexcept;
  glm::vec2 centre() const noexcept { return drawn.apply(rect.centre()); }
};

// Pixels per canvas unit: the canvas's reference height matches the screen's height.
float canvasScale(const Canvas& canvas, glm::ivec2 screen);

// The canvas an object's user interface belongs to: its outermost ancestor-or-self with a
// Canvas; nullptr when it has none.
SceneObject* canvasOf(const SceneObject& object);

// The rectangle of an object under a canvas (the canvas itself covers the screen); nullopt for
// an object outside any canvas. Inactive objects have rectangles too.
std::optional<UiRect> rectOf(const SceneObject& object, glm::ivec2 screen);
// The same with how it is drawn (its transform and its parents').
std::optional<PlacedWidget> placedOf(const SceneObject& object, glm::ivec2 screen);

// Every object under the scene's canvases, active in hierarchy, in drawing order: canvases
// in scene order, each object before its children, later siblings above earlier ones.
std::vector<PlacedWidget> drawOrder(const Scene& scene, glm::ivec2 screen);
// The same from the scene's outermost canvases (canvasesOf), active or not: a level has
// thousands of objects, and looking for its few canvases among them every frame costs.
std::vector<SceneObject*> canvasesOf(const Scene& scene);
// hudHidden leaves out the DrivingHud widgets and what they hold (cutsceneSees).
std::vector<PlacedWidget> drawOrder(std::span<SceneObject* const> canvases, glm::ivec2 screen,
                                    bool hudHidden = false);

// The scene's objects with a Camera, in scene order, active or not.
std::vector<SceneObject*> camerasOf(const Scene& scene);
// Whether the camera that sees, as the scene is drawn (the active one of highest depth, of
// equals the first), is a CutsceneCamera.
bool cutsceneSees(std::span<SceneObject* const> cameras);

} // namespace engine
