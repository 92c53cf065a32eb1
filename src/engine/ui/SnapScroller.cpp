#include "engine/ui/SnapScroller.h"

#include <algorithm>
#include <cmath>

namespace engine {

void SnapScroller::grab() {
  dragging_ = true;
  velocity_ = 0.0f;
  moved_ = 0.0f;
}

void SnapScroller::drag(float panels) {
  position_ += panels;
  moved_ += panels;
}

void SnapScroller::track(float dt) {
  if (!dragging_ || dt <= 0.0f) return;
  // The fling speed follows the last tenth of a second or so of the drag.
  const float now = moved_ / dt;
  const float k = std::clamp(dt / 0.08f, 0.0f, 1.0f);
  velocity_ += (now - velocity_) * k;
  moved_ = 0.0f;
}

int SnapScroller::release(int count) {
  dragging_ = false;
  const int last = std::max(count - 1, 0);
  const int here = static_cast<int>(std::lround(position_));
  int panel = static_cast<int>(std::lround(position_ + velocity_ * 0.25f));
  if (std::abs(velocity_) >= kFlick && panel == here) panel += velocity_ > 0.0f ? 1 : -1;
  velocity_ = 0.0f;
  return std::clamp(panel, 0, last);
}

void SnapScroller::update(int panel, float dt) {
  if (dragging_) return;
  const float target = static_cast<float>(panel);
  // Three time constants in the glide time: about 95 % of the way.
  const float k = 1.0f - std::exp(-3.0f * dt / kGlideTime);
  position_ += (target - position_) * k;
  if (std::abs(target - position_) < 1e-3f) position_ = target;
}

void SnapScroller::jump(int panel) {
  position_ = static_cast<float>(panel);
  velocity_ = 0.0f;
}

} // namespace engine
