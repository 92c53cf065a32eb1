#pragma once
// A rectangle of screen pixels, origin top-left, y down: what the 2D batch draws into, widgets
// are laid out on and picture checks look at. No GL here, so the user interface's headers need
// none.

#include <glm/vec2.hpp>

namespace engine {

struct Rect {
  float x = 0, y = 0, w = 0, h = 0;
  float right() const noexcept { return x + w; }
  float bottom() const noexcept { return y + h; }
  bool contains(glm::vec2 p) const noexcept {
    return p.x >= x && p.y >= y && p.x < right() && p.y < bottom();
  }
};

// The overlap of two rectangles (empty, w or h 0, when they do not meet).
Rect intersect(Rect a, Rect b);

} // namespace engine
