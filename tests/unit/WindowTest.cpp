// The window on SDL's offscreen driver: an OpenGL ES 3 context, the drawable size the game
// reads, closing, focus, keep-awake as the screen saver, and events passed on after its own.

#include "support/GlTestContext.h"

#include "engine/window/Window.h"

#include <epoxy/gl.h>

#include <gtest/gtest.h>

#include <cstring>

namespace {

engine::WindowOptions hiddenWindow() {
  engine::WindowOptions o;
  o.size = {400, 300};
  o.hidden = true;
  o.offscreen = true;
  o.vsync = false;
  return o;
}

SDL_Event windowEvent(Uint8 what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  return e;
}

TEST(Window, OpensAnEs3ContextOfTheDrawableSize) {
  engine::Window window(hiddenWindow());
  EXPECT_FALSE(epoxy_is_desktop_gl());
  EXPECT_GE(epoxy_gl_version(), 30);
  EXPECT_EQ(window.drawableSize(), glm::ivec2(400, 300));
  EXPECT_STREQ(window.videoDriver(), "offscreen");
  window.present(); // nothing to see, nothing fails
}

TEST(Window, HandlesClosingFocusAndKeepAwakeAndPassesEveryEventOn) {
  engine::Window window(hiddenWindow());
  EXPECT_FALSE(window.closeRequested());
  EXPECT_TRUE(window.focused());

  window.handle(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
  EXPECT_FALSE(window.focused());
  window.handle(windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
  EXPECT_TRUE(window.focused());

  EXPECT_TRUE(SDL_IsScreenSaverEnabled());
  window.setKeepAwake(true);
  EXPECT_FALSE(SDL_IsScreenSaverEnabled());
  window.setKeepAwake(false);
  EXPECT_TRUE(SDL_IsScreenSaverEnabled());

  // Events pushed to SDL come back through pollEvents after the window has seen them.
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_h;
  SDL_PushEvent(&key);
  SDL_Event close = windowEvent(SDL_WINDOWEVENT_CLOSE);
  SDL_PushEvent(&close);
  int keys = 0, seen = 0;
  window.pollEvents([&](const SDL_Event& e) {
    ++seen;
    if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_h) ++keys;
  });
  EXPECT_EQ(keys, 1);
  EXPECT_GE(seen, 2);
  EXPECT_TRUE(window.closeRequested());
}

TEST(Window, QuitAsksToCloseToo) {
  engine::Window window(hiddenWindow());
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  window.handle(quit);
  EXPECT_TRUE(window.closeRequested());
}

} // namespace
