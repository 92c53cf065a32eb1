// The windowed start makes what needs no window (classes, scenes, stored progress) on a thread
// of its own while the window opens: its faults still reach the player as in a headless run
// (missing scenes stop the start, a store that cannot be written is said and played without),
// and the first frame shows the first scene.

#include "support/CommandLineRun.h"
#include "support/GlTestContext.h"

#include "app/CommandLine.h"

#include "engine/DataDirectory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

using test::Outcome;

// The windows open on SDL's offscreen driver, with no sound device.
Outcome roadline(std::vector<std::string> args) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  return test::roadline(std::move(args));
}

// The lines of err that start with "roadline: " (the game's own, not SDL's or Mesa's).
std::vector<std::string> ownLines(const std::string& err) {
  std::vector<std::string> lines;
  std::istringstream in(err);
  for (std::string line; std::getline(in, line);)
    if (line.rfind("roadline: ", 0) == 0) lines.push_back(line);
  return lines;
}

TEST(WindowStart, MissingScenesStopTheStartAsInAHeadlessRun) {
  engine::TemporaryDataDirectory empty;
  const Outcome windowed = roadline({"--bench-start", "--assets", empty.path().string()});
  const Outcome headless =
      roadline({"--headless", "--seconds", "0", "--assets", empty.path().string()});
  EXPECT_EQ(windowed.code, 1);
  EXPECT_EQ(headless.code, 1);
  EXPECT_NE(windowed.err.find("roadline: no scenes in " + (empty.path() / "build.json").string()),
            std::string::npos)
      << windowed.err;
  EXPECT_EQ(ownLines(windowed.err), ownLines(headless.err));
  EXPECT_EQ(windowed.out.find("bench-start"), std::string::npos);
}

TEST(WindowStart, AStoreThatCannotBeWrittenIsSaidAndTheFirstSceneStillShows) {
  engine::TemporaryDataDirectory temp;
  // A file where the data folder should be: nothing can be stored there.
  const fs::path blocked = temp.path() / "blocked";
  std::ofstream(blocked) << "not a folder";
  const Outcome windowed = roadline({"--bench-start", "--data-dir", blocked.string()});
  const Outcome headless =
      roadline({"--headless", "--seconds", "0", "--data-dir", blocked.string()});
  EXPECT_EQ(windowed.code, 0) << windowed.err;
  const std::vector<std::string> said = ownLines(windowed.err);
  ASSERT_FALSE(said.empty()) << windowed.err;
  // The same warning as the headless run's, once.
  ASSERT_FALSE(ownLines(headless.err).empty()) << headless.err;
  for (const std::string& line : ownLines(headless.err))
    EXPECT_EQ(std::count(said.begin(), said.end(), line), 1) << line;
  EXPECT_NE(windowed.out.find("first frame of \"Splash\" on screen"), std::string::npos)
      << windowed.out;
}

} // namespace
