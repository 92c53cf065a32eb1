#pragma once
// The pointers' way into the user interface, the same for a mouse, a touch and a script's
// click: a press lands on the topmost widget under the pointer that catches it (one with an
// Image, a Button, a Slider, a TextField, a SteeringWheel or a SnapList, active in hierarchy,
// later in drawing order above earlier; inside a snapping list only where the list shows it),
// and goes to the nearest of those at or above that widget. A button that is hidden, covered by
// another widget or not interactable is not pressed. Press runs the button's onPress bindings;
// the release runs its onRelease, and a click (onClick) when the pointer is let go over the
// button that it pressed.
//
// Several pointers work at once, each by its id (the mouse 0, every finger its own), so a
// thumb can steer while the other accelerates:
// - an on-screen driving control (DrivingControl) holds its driving input while pressed, and
//   the vehicle package runs its button's bindings as the input goes down and up;
// - a slider follows the pointer along its rectangle;
// - a text field takes the keyboard (typed()), until Return, Escape or a press elsewhere;
// - the steering wheel turns with the pointer round its centre and steers;
// - a snapping list is dragged and flung; a press on a button inside it that moves on more
//   than a few pixels becomes a drag of the list (the button is let go without a click).
//
// update(), once a frame on game time, lets the lists glide to their panel and lays their
// panels out side by side, returns the wheels, shows the control-layout groups of the current
// layout, and lets go of what a pointer holds that has been hidden or removed.

#include "engine/DrivingInputs.h"
#include "engine/PointerSink.h"
#include "engine/ui/SnapScroller.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/WheelTurning.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class Button;
class Slider;
class SnapList;
class VehicleKit;

namespace engine {

class DrivingControl;
class Runtime;
class Scene;
class SteeringWheel;
class TextField;

struct PointerHit {
  SceneObject* widget = nullptr; // what caught the pointer, or nullptr
  Button* button = nullptr;      // the button it goes to (interactable), or nullptr
};

// What a pointer at this screen place (pixels, origin top-left) lands on.
PointerHit hitAt(const Scene& scene, glm::ivec2 screen, glm::vec2 at);
// The same among widgets already laid out (drawOrder's list for the scene and screen).
PointerHit hitAt(const std::vector<PlacedWidget>& widgets, glm::vec2 at);

class PointerRouter;

// The router the runtime sends its pointers to, or nullptr when it has none.
PointerRouter* pointerRouterOf(const Runtime& runtime);

class PointerRouter final : public PointerSink {
public:
  // A press that moves on by more than this many pixels is a drag.
  static constexpr float kDragStart = 12.0f;
  // Panels of a snapping list sit this many panel widths apart.
  static constexpr float kPanelSpacing = 1.25f;

  // The driving inputs that on-screen controls and the wheel work (none: the controls press
  // their buttons themselves).
  void setDrivingInputs(DrivingInputs* inputs) noexcept { inputs_ = inputs; }

  // sceneSerial tells scenes apart (nothing carries over to the next scene). Places are
  // screen pixels, origin top-left.
  void down(Scene& scene, std::uint64_t sceneSerial, glm::ivec2 screen, glm::vec2 at,
            std::int64_t pointer = 0) override;
  void move(Scene& scene, std::uint64_t sceneSerial, glm::ivec2 screen, glm::vec2 at,
            std::int64_t pointer = 0) override;
  // True when a button was clicked.
  bool up(Scene& scene, std::uint64_t sceneSerial, glm::ivec2 screen, glm::vec2 at,
          std::int64_t pointer = 0) override;
  void update(Scene& scene, std::uint64_t sceneSerial, glm::ivec2 screen, float dt,
              const VehicleKit& kit) override;
  // Every pointer lets go of what it holds, without a click.
  void cancelAll() override;

  // The button the mouse (or the first pointer) holds pressed, or nullptr.
  Button* pressed() const noexcept;
  bool isPressed(const Button& button) const noexcept;
  // The text field taking the keyboard, or nullptr.
  TextField* typing() const noexcept { return typing_; }
  // What the keyboard typed into that field (UTF-8; a longer text is cut to the field's
  // length); a field no longer on screen stops taking it.
  void typed(std::string_view text);
  void erase();
  void endTyping() noexcept { typing_ = nullptr; }
  // The wheel's angle (degrees, clockwise) and a list's position (in panels), for drawing.
  float wheelAngle(const SteeringWheel& wheel) const;
  float listPosition(const SnapList& list) const;

private:
  enum class Kind { Button, Control, Slider, List, Wheel };
  struct Grab {
    Kind kind = Kind::Button;
    Button* button = nullptr;
    DrivingControl* control = nullptr;
    Slider* slider = nullptr;
    SnapList* list = nullptr; // the list a press inside it may turn into a drag of
    SteeringWheel* wheel = nullptr;
    glm::vec2 start{0.0f}, last{0.0f};
  };

  void follow(std::uint64_t sceneSerial);
  void scan(Scene& scene);
  void letGo(std::int64_t pointer, Grab& g);
  void slide(Slider& slider, glm::ivec2 screen, glm::vec2 at);
  // Pixels between two panels of the list (0 when it has none).
  float spacing(const SnapList& list, glm::ivec2 screen) const;
  std::uint64_t source(std::int64_t pointer) const;

  DrivingInputs* inputs_ = nullptr;
  std::uint64_t serial_ = 0;
  std::size_t scanned_ = 0;
  std::map<std::int64_t, Grab> grabs_;
  TextField* typing_ = nullptr;
  std::map<const SnapList*, SnapScroller> lists_;
  std::map<const SteeringWheel*, WheelTurning> wheels_;
  std::vector<SceneObject*> groups_;
  // The text fields, whose placeholders follow their text.
  std::vector<TextField*> fields_;
};

} // namespace engine
