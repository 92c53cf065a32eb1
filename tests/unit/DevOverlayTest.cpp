// The developer overlay: F3 shows and hides it, it draws its windows over the frame through
// the 2D batch, and while shown it keeps clicks over its windows from the game.

#include "support/GlTestContext.h"
#include "support/TestRuntime.h"

#include "engine/Shape.h"
#include "engine/window/DevOverlay.h"

#include "platform/SceneObject.h"

#include <gtest/gtest.h>

namespace {

SDL_Event key(SDL_Keycode code) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = code;
  return e;
}

TEST(DevOverlay, F3ShowsItsWindowsOverTheFrameAndTheyKeepTheirClicks) {
  test::GlTestContext gl({640, 360});
  std::vector<double> times(300, 16.0);
  engine::DevOverlay overlay(*gl.window, [&] {
    engine::FrameFigures f;
    f.frameTimes = &times;
    f.draw.drawCalls = 12;
    f.physicsSteps = 1;
    return f;
  });
  test::TestRuntime t;
  t.scenes.add("S", [](engine::Scene& s) {
    auto& parent = s.create("Parent");
    s.create("Child", &parent).add<engine::Shape>();
  });
  t.begin();
  engine::RenderTarget target({640, 360});

  auto frame = [&] {
    target.bind();
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    engine::DrawStats stats;
    overlay.draw(t.scene(), target.size(), stats);
    auto p = target.read();
    test::keepPicture(p);
    return std::pair(p, stats);
  };
  EXPECT_FALSE(overlay.visible());
  auto [hidden, none] = frame();
  EXPECT_EQ(none.drawCalls, 0);
  EXPECT_EQ(test::countNear(hidden, engine::Rgba8(255)), 640 * 360);

  const SDL_Event f3 = key(SDLK_F3);
  EXPECT_TRUE(overlay.event(&t.scene(), f3));
  EXPECT_TRUE(overlay.visible());
  frame(); // ImGui lays its windows out over its first frame
  auto [shown, stats] = frame();
  EXPECT_GT(stats.drawCalls, 0);
  // Its dark windows cover the top-left corner; the middle of the screen stays the frame's.
  EXPECT_LT(shown.at(20, 40).r, 120) << test::describe(shown.at(20, 40));
  EXPECT_EQ(shown.at(500, 330), engine::Rgba8(255));

  // A click on its window is its own; a click on the open screen is the game's.
  SDL_Event motion{};
  motion.type = SDL_MOUSEMOTION;
  motion.motion.x = 40;
  motion.motion.y = 40;
  overlay.event(&t.scene(), motion);
  frame();
  SDL_Event click{};
  click.type = SDL_MOUSEBUTTONDOWN;
  click.button.button = SDL_BUTTON_LEFT;
  click.button.x = 40;
  click.button.y = 40;
  EXPECT_TRUE(overlay.event(&t.scene(), click));

  EXPECT_TRUE(overlay.event(&t.scene(), f3));
  EXPECT_FALSE(overlay.visible());
  EXPECT_FALSE(overlay.event(&t.scene(), click));
}

} // namespace
