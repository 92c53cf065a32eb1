#pragma once
// Pointer input as the showroom camera reads it. Driving inputs go to the vehicle package.

#include <glm/vec2.hpp>

#include <string_view>

class Input {
public:
  virtual ~Input() = default;
  // The primary pointer (mouse button or first touch) is held down.
  virtual bool pointerHeld() const = 0;
  // Pointer position in screen pixels, origin bottom left.
  virtual glm::vec2 pointerPosition() const = 0;
  // A named axis of this frame; "Mouse X" is the horizontal pointer motion.
  virtual float axis(std::string_view name) const = 0;
};
