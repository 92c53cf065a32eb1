#pragma once
// The game's window: an SDL2 window with an OpenGL ES 3.0 context (through libepoxy), current on
// the main thread for the window's life. The size the game reads is the drawable size in
// pixels, which differs from the window size on high-DPI screens.
//
// The window handles its own events (close, F11 full screen, focus, size) and passes every
// event on to the handler given to pollEvents, so input and audio see them all (focus lost and
// gained arrive as SDL_WINDOWEVENT_FOCUS_LOST / SDL_WINDOWEVENT_FOCUS_GAINED).
//
// Headless machines: SDL_VIDEODRIVER=offscreen renders through EGL with no X server; tests and
// CI use it (WindowOptions::offscreen sets it for this process).

#include <SDL.h>

#include <glm/vec2.hpp>

#include <functional>
#include <stdexcept>
#include <string>

namespace engine {

struct WindowError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct WindowOptions {
  std::string title = "Roadline";
  glm::ivec2 size{1280, 720};
  bool fullscreen = false;
  bool vsync = true;
  bool resizable = true;
  // Not shown on the desktop (tests); pictures are still drawn and read back.
  bool hidden = false;
  // Use SDL's offscreen video driver (no display needed) unless SDL_VIDEODRIVER names another.
  bool offscreen = false;
};

class Window {
public:
  // Opens the window and makes its GL ES 3.0 context current; throws WindowError with SDL's
  // reason when either cannot be made.
  explicit Window(const WindowOptions& options);
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;
  ~Window();

  // Pixels the renderer draws into (the screen size the game reads).
  glm::ivec2 drawableSize() const;
  // Out of full screen and to this size in window points, presenting once so that GL's buffers
  // take the size (under SDL's offscreen driver a new window of that size: see remakeAt).
  void resize(glm::ivec2 size);
  // Shows what was drawn (waits for the display's refresh when vsync is on).
  void present();
  bool vsync() const noexcept { return vsync_; }

  bool fullscreen() const noexcept { return fullscreen_; }
  void setFullscreen(bool fullscreen);
  void toggleFullscreen() { setFullscreen(!fullscreen_); }
  // Keep-awake maps to the screen saver.
  void setKeepAwake(bool keepAwake);
  bool focused() const noexcept { return focused_; }
  // The player closed the window (or the desktop asked the app to quit).
  bool closeRequested() const noexcept { return closeRequested_; }
  // Handles pending events, passing each to the handler after the window's own handling.
  void pollEvents(const std::function<void(const SDL_Event&)>& handler);
  // Handles one event as pollEvents would (scripts feed made-up events through it).
  void handle(const SDL_Event& event);

  const char* videoDriver() const;
  SDL_Window* handle() noexcept { return window_; }
  // How many times the SDL window was made again (resize): what holds its handle takes it anew.
  int remakes() const noexcept { return remakes_; }

private:
  void remakeAt(glm::ivec2 size);

  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  bool vsync_ = true;
  bool fullscreen_ = false;
  bool focused_ = true;
  bool closeRequested_ = false;
  bool keepAwake_ = false;
  bool finishBeforeSwap_ = false; // SDL's offscreen driver: see the constructor
  bool surfaceFixed_ = false;     // SDL's offscreen driver: see remakeAt
  std::string title_;
  Uint32 flags_ = 0; // the window's, but full screen
  int remakes_ = 0;
};

} // namespace engine
