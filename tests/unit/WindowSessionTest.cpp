// The game in a window on SDL's offscreen driver: F12 writes a screenshot beside the stored
// progress, losing focus lets go of every held control, the picture is read back as drawn, and
// closing the window is seen.

#include "support/GlTestContext.h"

#include "app/Game.h"
#include "app/WindowedRunner.h"

#include "engine/DataDirectory.h"
#include "engine/SqlitePrefStore.h"
#include "engine/window/NoticeLayer.h"
#include "support/SourceTree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <vector>

namespace {

std::filesystem::path picturesFixture() {
  return test::fixture("pictures");
}

// Each test gets its own data directory, window and game. Members are destroyed in reverse order,
// so the directory outlives both the window and the game that use it.
struct WindowSessionTest : ::testing::Test {
  engine::TemporaryDataDirectory data;
  app::Options options;
  std::unique_ptr<app::WindowSession> window;
  std::unique_ptr<app::Game> game;

  // The drivers are set before the window is made, because SDL reads these variables when it
  // starts its video and audio. The game then needs the window's backends to be built, and the
  // window needs the game attached before it begins. A failed ASSERT here skips the test body, but
  // gtest still calls TearDown, where resetting an empty pointer does nothing.
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    options.assets = picturesFixture().string();
    options.scene = "Lit";
    options.dataDir = data.path().string();
    options.vsync = false;
    window = std::make_unique<app::WindowSession>(options, std::chrono::steady_clock::now());
    std::string error;
    game = app::makeGame(options, stderr, error, window->backends());
    ASSERT_TRUE(game) << error;
    window->attach(*game);
    ASSERT_TRUE(game->begin(options));
  }
  void TearDown() override {
    game.reset(); // the game goes before the window it draws in
    window.reset();
  }
  // SDL_PushEvent takes a non-const pointer and copies the event into its queue, so a local copy
  // is enough. The window reacts only once pollEvents takes it out.
  static void push(const SDL_Event& e) {
    SDL_Event copy = e;
    SDL_PushEvent(&copy);
  }
  // The key has to be polled before the frame runs, as the picture is taken from the frame that
  // follows it.
  void pressF12AndRunAFrame() {
    SDL_Event f12{};
    f12.type = SDL_KEYDOWN;
    f12.key.keysym.sym = SDLK_F12;
    push(f12);
    window->pollEvents();
    game->runtime->runFrame(options.dt);
  }
};

TEST_F(WindowSessionTest, F12WritesAScreenshotOfTheNextFrameBesideTheStoredProgress) {
  pressF12AndRunAFrame();
  const auto folder = data.path() / "screenshots";
  ASSERT_TRUE(std::filesystem::exists(folder));
  int pngs = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    if (entry.path().extension() == ".png") ++pngs;
  EXPECT_EQ(pngs, 1);
  EXPECT_EQ(window->nextScreenshotFile().parent_path(), folder);
}

TEST_F(WindowSessionTest, LosingFocusLetsGoOfEveryHeldControl) {
  // Both a key control and the pointer are held first, otherwise the checks for released input
  // would pass without the focus event doing anything.
  game->inputs.press(engine::DrivingInput::Throttle);
  game->runtime->input().setPointer(true, {10, 10});
  SDL_Event lost{};
  lost.type = SDL_WINDOWEVENT;
  lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  push(lost);
  window->pollEvents();
  EXPECT_FALSE(game->inputs.held(engine::DrivingInput::Throttle));
  EXPECT_FALSE(game->runtime->input().pointerHeld());
  // Game time goes on.
  const auto frame = game->runtime->clock().frameCount();
  game->runtime->runFrame(options.dt);
  EXPECT_EQ(game->runtime->clock().frameCount(), frame + 1);
}

TEST_F(WindowSessionTest, TheFrameReadBackShowsTheSceneAndAnObjectLeftOut) {
  const engine::Pixels full = window->capture();
  ASSERT_EQ(full.size(), window->window().drawableSize());
  SceneObject* red = game->runtime->scene()->find("Red");
  ASSERT_NE(red, nullptr);
  const engine::Pixels without = window->capture(red);
  int changed = 0;
  // Each differing pixel adds one. A changed patch of 40 by 30 gives 1200 and passes, while 40 by
  // 25 gives exactly 1000 and does not.
  for (int y = 0; y < full.height(); ++y)
    for (int x = 0; x < full.width(); ++x)
      changed += full.at(x, y) != without.at(x, y);
  EXPECT_GT(changed, 1000);
  const auto rect = window->screenRect(*red);
  ASSERT_TRUE(rect.has_value());
  EXPECT_GT(rect->w, 20);
  // Leaving out is for that one picture only.
  const engine::Pixels again = window->capture();
  EXPECT_TRUE(std::equal(full.data(), full.data() + full.width() * full.height(), again.data()));
}

TEST_F(WindowSessionTest, FramesLeftUndrawnRunAndAnswerTheWindowAndTheCheckedOneIsDrawn) {
  // Taken before the undrawn frames as the reference. The later comparison is exact, so it relies
  // on the scene looking the same five frames on.
  const engine::Pixels drawn = window->capture();
  window->setDrawEveryFrame(false);
  int hooks = 0;
  // The hook refers to a local count, which is checked before the F12 frame below can add to it.
  window->setAfterPresent([&hooks] { ++hooks; });
  const auto frame = game->runtime->clock().frameCount();
  const std::size_t presented = window->frameTimes().size();
  for (int i = 0; i < 5; ++i)
    game->runtime->runFrame(options.dt);
  EXPECT_EQ(game->runtime->clock().frameCount(), frame + 5);
  EXPECT_EQ(hooks, 5);
  EXPECT_EQ(window->frameTimes().size(), presented) << "nothing presented";
  // What a check reads is drawn for it, as every frame would have been.
  const engine::Pixels checked = window->capture();
  // Sizes must match first, since std::equal is given no end for the second picture.
  ASSERT_EQ(checked.size(), drawn.size());
  EXPECT_TRUE(
      std::equal(drawn.data(), drawn.data() + drawn.width() * drawn.height(), checked.data()));
  // F12 still writes the next frame.
  pressF12AndRunAFrame();
  EXPECT_TRUE(std::filesystem::exists(data.path() / "screenshots"));
}

// Another copy of the game holds the data directory from before this one starts.
struct SecondCopyTest : WindowSessionTest {
  // Held for the whole test. As a member of the derived fixture it is destroyed before the base's
  // data directory.
  std::unique_ptr<engine::ProgressStore> first;
  void SetUp() override {
    // Opening the store ahead of the base SetUp is what makes the game under test the second copy.
    // The directory already exists, being made with the fixture.
    first = engine::SqlitePrefStore::open(data.path(), {});
    WindowSessionTest::SetUp();
  }
};

// The notice's red where it starts, clear of its text.
bool noticeShows(app::WindowSession& window) {
  const engine::Pixels p = window.capture();
  const engine::Rect box = engine::NoticeLayer::where(p.size());
  // Samples one pixel three in from the box's corner. A colour of (180, 20, 20) counts as the
  // notice, (180, 60, 20) does not.
  const engine::Rgba8 c = p.at(static_cast<int>(box.x) + 3, static_cast<int>(box.y) + 3);
  return c.r > 120 && c.g < 40 && c.b < 40;
}

TEST_F(WindowSessionTest, ACopyThatOwnsItsDataDirectoryShowsNoNotice) {
  // Also shows that the scene itself is not red at the sampled spot, which the tests with a second
  // copy depend on.
  EXPECT_FALSE(noticeShows(*window));
}

TEST_F(SecondCopyTest, ASecondCopyOnTheDataDirectorySaysSoOnScreenForAFewSeconds) {
  EXPECT_TRUE(noticeShows(*window));
  window->setDrawEveryFrame(false);
  // Runs about nine seconds of game time: a dt of 0.25 would give 36 frames. The cast may drop a
  // part frame, so the clock is checked against 8 rather than 9.
  for (int i = 0; i < static_cast<int>(9.0 / options.dt); ++i)
    game->runtime->runFrame(options.dt);
  EXPECT_TRUE(game->runtime->clock().time() > 8.0);
  EXPECT_FALSE(noticeShows(*window)) << "shown once, not for the whole run";
}

// The notice reads in the language shown, from its catalogue, as the language changes.
TEST_F(SecondCopyTest, ASecondCopysNoticeReadsInTheLanguageShown) {
  engine::Translator& translator = game->runtime->translator();
  translator.setFolder(test::sourceTree() / "assets" / "locale");
  // Switches language, runs a frame so the notice can follow, then returns the box's pixels row by
  // row. Two results differ if a single pixel does.
  const auto notice = [&](const char* code) {
    EXPECT_TRUE(translator.show(code));
    game->runtime->runFrame(options.dt);
    const engine::Pixels p = window->capture();
    const engine::Rect box = engine::NoticeLayer::where(p.size());
    std::vector<engine::Rgba8> inside;
    // Casting cuts the edges to whole pixels, so a box from 10.5 to 20.9 is read from 10 to 19.
    for (int y = static_cast<int>(box.y); y < static_cast<int>(box.bottom()); ++y)
      for (int x = static_cast<int>(box.x); x < static_cast<int>(box.right()); ++x)
        inside.push_back(p.at(x, y));
    return inside;
  };
  const auto english = notice("en");
  for (const char* code : {"ur", "hi", "pt_BR", "tr", "id"})
    EXPECT_TRUE(notice(code) != english) << code << ": the notice reads as in English";
  EXPECT_TRUE(noticeShows(*window));
}

TEST_F(WindowSessionTest, ClosingTheWindowIsSeen) {
  EXPECT_FALSE(window->closed());
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  push(quit);
  window->pollEvents();
  EXPECT_TRUE(window->closed());
}

} // namespace
