// The traffic density: the choice the settings screen makes, kept in settings.json beside the
// player's other settings; the density a start runs; and the traffic system told of each.

#include "app/Game.h"
#include "app/Options.h"

#include "engine/DataDirectory.h"
#include "engine/TrafficChoice.h"
#include "engine/input/PlayerSettings.h"
#include "engine/traffic/TrafficSystem.h"

#include "support/SourceTree.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

void writeFile(const std::filesystem::path& file, const std::string& text) {
  std::ofstream(file, std::ios::binary) << text;
}

TEST(TrafficChoice, OnlyThePlayersChoiceIsKeptAndTheTrafficHearsEachChange) {
  std::vector<std::string> warnings, kept, applied;
  engine::TrafficChoice t([&warnings](const std::string& w) { warnings.push_back(w); });
  t.setKeeper([&kept](const std::string& name) { kept.push_back(name); });
  t.setApplier([&applied](const std::string& name) { applied.push_back(name); });
  EXPECT_TRUE(t.show("light"));
  t.chooseDensity("off");
  t.chooseDensity("heavy");
  EXPECT_FALSE(t.show("Normal"));
  EXPECT_EQ(t.density(), "off");
  EXPECT_EQ(kept, std::vector<std::string>{"off"});
  EXPECT_EQ(applied, (std::vector<std::string>{"normal", "light", "off"}));
  EXPECT_EQ(warnings.size(), 2u);
}

struct TrafficStart : ::testing::Test {
  engine::TemporaryDataDirectory dir;
  app::Options options;
  void SetUp() override {
    options.headless = true;
    options.assets = test::fixture("levels").string();
    options.dataDir = dir.path().string();
    options.scene = "garage";
  }
  // The density the start shows and the one its traffic system runs: always the same.
  std::string startedAt() {
    std::string error;
    auto game = app::makeGame(options, stderr, error);
    EXPECT_TRUE(game) << error;
    if (!game) return "";
    const std::string shown = game->runtime->traffic().density();
    EXPECT_EQ(engine::trafficDensityNamed(shown), game->traffic->density()) << shown;
    return shown;
  }
  std::string kept() {
    std::vector<std::string> warnings;
    return engine::readPlayerSettings(dir.path() / engine::kSettingsFileName, warnings).traffic;
  }
};

TEST_F(TrafficStart, AGameStartsAtTheKeptDensityAndTrafficOutranksIt) {
  EXPECT_EQ(startedAt(), "normal") << "no settings file";
  writeFile(dir.path() / engine::kSettingsFileName, "{\"traffic\": \"light\"}");
  EXPECT_EQ(startedAt(), "light");
  writeFile(dir.path() / engine::kSettingsFileName, "{\"traffic\": \"heavy\"}");
  EXPECT_EQ(startedAt(), "normal") << "an unknown density";
  writeFile(dir.path() / engine::kSettingsFileName, "{\"traffic\": \"light\"}");
  options.traffic = "off";
  EXPECT_EQ(startedAt(), "off");
  EXPECT_EQ(kept(), "light") << "--traffic is not kept";
}

// What the player chooses in one run (the settings' buttons) reaches the traffic at once and
// is the next run's; the other settings in the file stay as they were.
TEST_F(TrafficStart, TheDensityAPlayerChoosesRunsAtOnceAndIsTheNextStarts) {
  writeFile(dir.path() / engine::kSettingsFileName,
            "{\"uiScale\": 1.25, \"quality\": \"high\", \"traffic\": \"normal\"}");
  for (const char* chosen : {"off", "light", "normal"}) {
    {
      std::string error;
      auto game = app::makeGame(options, stderr, error);
      ASSERT_TRUE(game) << error;
      game->runtime->traffic().chooseDensity(chosen);
      EXPECT_EQ(game->traffic->density(), engine::trafficDensityNamed(chosen));
    }
    EXPECT_EQ(startedAt(), chosen);
    EXPECT_EQ(kept(), chosen);
  }
  std::vector<std::string> warnings;
  const auto s = engine::readPlayerSettings(dir.path() / engine::kSettingsFileName, warnings);
  EXPECT_FLOAT_EQ(s.uiScale, 1.25f);
  EXPECT_EQ(s.quality, engine::GraphicsQuality::High);
}

} // namespace
