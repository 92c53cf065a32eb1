#pragma once
// The on-screen steering wheel's turning: grabbed, it follows the pointer round its centre
// (clockwise turns right), up to its lock either way; let go, it returns to the middle on its
// own. Screen pixels, y down. Pure arithmetic on game time.

#include <glm/vec2.hpp>

namespace engine {

class WheelTurning {
public:
  WheelTurning(float lockDegrees = 270.0f, float returnDegreesPerSecond = 540.0f)
      : lock_(lockDegrees), returnRate_(returnDegreesPerSecond) {}

  void grab(glm::vec2 pointer, glm::vec2 centre);
  void drag(glm::vec2 pointer, glm::vec2 centre);
  void release() noexcept { held_ = false; }
  void update(float dt);

  bool held() const noexcept { return held_; }
  // Degrees from the middle, clockwise positive.
  float angle() const noexcept { return angle_; }
  // For the driving inputs: 1 full left, -1 full right.
  float steering() const noexcept { return lock_ > 0.0f ? -angle_ / lock_ : 0.0f; }

private:
  float lock_;
  float returnRate_;
  float angle_ = 0.0f;
  bool held_ = false;
  glm::vec2 last_{0.0f}; // the pointer's direction from the centre
  bool aimed_ = false;   // last_ is a direction (the pointer left the wheel's hub)
};

} // namespace engine
