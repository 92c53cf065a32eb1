#pragma once
// The window's mouse and touch events as pointer events, in drawable pixels from the top-left
// (high-DPI screens have more pixels than window points). The mouse is pointer 0; each finger
// is a pointer of its own, so several can press at once (steer and accelerate). The mouse
// events SDL makes up from touches are left out: the fingers come as themselves.

#include <SDL.h>

#include <glm/vec2.hpp>

#include <cstdint>
#include <optional>

namespace engine {

struct PointerEvent {
  enum class Kind { Down, Move, Up };
  Kind kind = Kind::Down;
  std::int64_t id = 0; // 0 the mouse, fingers above
  glm::vec2 at{0.0f};  // drawable pixels, origin top-left
  // Motion since the last event of this pointer (moves), in drawable pixels.
  glm::vec2 motion{0.0f};
  // For the mouse: the left button (the primary pointer) is the one that presses.
  bool primaryButton = true;
};

std::optional<PointerEvent> pointerEvent(const SDL_Event& event);

} // namespace engine
