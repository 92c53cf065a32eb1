#include "engine/input/PointerEvents.h"

#include "engine/window/SurfaceSize.h"

namespace engine {

namespace {

// Drawable pixels per window point, and the drawable size, of the event's window.
void scaleOf(Uint32 windowId, glm::vec2& scale, glm::vec2& drawable) {
  scale = glm::vec2(1.0f);
  drawable = glm::vec2(0.0f);
  SDL_Window* window = SDL_GetWindowFromID(windowId);
  if (!window) return;
  int w = 0, h = 0, dw = 0, dh = 0;
  // The scale from SDL's own pair of sizes, which stay in step with each other even where SDL's
  // idea of the size is wrong (see surfaceSize); the size itself from what is drawn on.
  SDL_GetWindowSize(window, &w, &h);
  SDL_GL_GetDrawableSize(window, &dw, &dh);
  if (w > 0 && h > 0 && dw > 0 && dh > 0)
    scale = {static_cast<float>(dw) / w, static_cast<float>(dh) / h};
  const glm::ivec2 surface = surfaceSize(window);
  drawable = surface.x > 0 && surface.y > 0 ? glm::vec2(surface) : glm::vec2(w, h);
}

// The mask keeps 62 bits, so adding 1 cannot overflow and the result is never 0 or negative.
std::int64_t fingerId(SDL_FingerID finger) {
  // Fingers from 1 up; the mouse is 0.
  return static_cast<std::int64_t>(finger & 0x3fffffffffffffffLL) + 1;
}

} // namespace

std::optional<PointerEvent> pointerEvent(const SDL_Event& e) {
  glm::vec2 scale, drawable;
  PointerEvent p;
  switch (e.type) {
  case SDL_MOUSEBUTTONDOWN:
  case SDL_MOUSEBUTTONUP:
    if (e.button.which == SDL_TOUCH_MOUSEID) return std::nullopt;
    scaleOf(e.button.windowID, scale, drawable);
    p.kind = e.type == SDL_MOUSEBUTTONDOWN ? PointerEvent::Kind::Down : PointerEvent::Kind::Up;
    p.at = glm::vec2(e.button.x, e.button.y) * scale;
    // Other mouse buttons give events too, marked false here, so the caller has to tell them
    // apart.
    p.primaryButton = e.button.button == SDL_BUTTON_LEFT;
    return p;
  case SDL_MOUSEMOTION:
    if (e.motion.which == SDL_TOUCH_MOUSEID) return std::nullopt;
    scaleOf(e.motion.windowID, scale, drawable);
    p.kind = PointerEvent::Kind::Move;
    p.at = glm::vec2(e.motion.x, e.motion.y) * scale;
    p.motion = glm::vec2(e.motion.xrel, e.motion.yrel) * scale;
    return p;
  case SDL_FINGERDOWN:
  case SDL_FINGERUP:
  case SDL_FINGERMOTION:
    scaleOf(e.tfinger.windowID, scale, drawable);
    p.kind = e.type == SDL_FINGERDOWN ? PointerEvent::Kind::Down
             : e.type == SDL_FINGERUP ? PointerEvent::Kind::Up
                                      : PointerEvent::Kind::Move;
    p.id = fingerId(e.tfinger.fingerId);
    // A touch at x 0.25 on a drawable 1600 pixels wide gives 400.
    p.at = glm::vec2(e.tfinger.x, e.tfinger.y) * drawable;
    p.motion = glm::vec2(e.tfinger.dx, e.tfinger.dy) * drawable;
    return p;
  default:
    return std::nullopt;
  }
}

} // namespace engine
