#pragma once
// The pointer's way into the user interface, the same for a mouse, a touch and a script's
// click: a press lands on the topmost widget under the pointer that catches it (one with an
// Image or a Button, active in hierarchy, later in drawing order above earlier), and goes to
// the nearest Button at or above that widget. A button that is hidden, covered by another
// widget or not interactable is not pressed. Press runs the button's onPress bindings; the
// release runs its onRelease, and a click (onClick) when the pointer is let go over the button
// that it pressed.

#include "engine/ui/UiLayout.h"

#include <cstdint>

class Button;

namespace engine {

class Scene;

struct PointerHit {
  SceneObject* widget = nullptr; // what caught the pointer, or nullptr
  Button* button = nullptr;      // the button it goes to (interactable), or nullptr
};

// What a pointer at this screen place (pixels, origin top-left) lands on.
PointerHit hitAt(const Scene& scene, glm::ivec2 screen, glm::vec2 at);

class PointerRouter {
public:
  // sceneSerial tells scenes apart (a press never carries over to the next scene).
  void down(Scene& scene, std::uint64_t sceneSerial, glm::ivec2 screen, glm::vec2 at);
  // True when a button was clicked.
  bool up(Scene& scene, std::uint64_t sceneSerial, glm::ivec2 screen, glm::vec2 at);
  Button* pressed() const noexcept { return pressed_; }

private:
  Button* pressed_ = nullptr;
  std::uint64_t pressedScene_ = 0;
};

} // namespace engine
