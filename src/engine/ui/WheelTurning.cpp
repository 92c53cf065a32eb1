#include "engine/ui/WheelTurning.h"

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Near the hub the direction jumps about with every pixel: such moves do not turn the wheel.
constexpr float kHub = 8.0f;
} // namespace

void WheelTurning::grab(glm::vec2 pointer, glm::vec2 centre) {
  held_ = true;
  aimed_ = glm::length(pointer - centre) >= kHub;
  if (aimed_) last_ = pointer - centre;
}

void WheelTurning::drag(glm::vec2 pointer, glm::vec2 centre) {
  if (!held_) return;
  const glm::vec2 now = pointer - centre;
  if (glm::length(now) < kHub) return;
  if (aimed_) {
    const float cross = last_.x * now.y - last_.y * now.x;
    const float dot = glm::dot(last_, now);
    angle_ = std::clamp(angle_ + glm::degrees(std::atan2(cross, dot)), -lock_, lock_);
  }
  last_ = now;
  aimed_ = true;
}

void WheelTurning::update(float dt) {
  if (held_) return;
  const float step = returnRate_ * dt;
  angle_ = std::abs(angle_) <= step ? 0.0f : angle_ - std::copysign(step, angle_);
}

} // namespace engine
