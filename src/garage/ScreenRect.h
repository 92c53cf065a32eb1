#pragma once
// A rectangle of the screen in pixels, origin at the bottom-left corner (where pointer
// positions are measured from).

#include <glm/vec2.hpp>

struct ScreenRect {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;

  // Left and bottom edges belong to the rectangle, right and top edges do not.
  bool contains(glm::vec2 point) const noexcept {
    return point.x >= x && point.x < x + width && point.y >= y && point.y < y + height;
  }
};
