// The graphics quality: its names, the choice the settings screen makes and keeps in
// settings.json beside the player's other settings, and the quality a start draws at.

#include "app/Game.h"
#include "app/Options.h"

#include "engine/DataDirectory.h"
#include "engine/QualityChoice.h"
#include "engine/input/LanguageSetting.h"
#include "engine/input/PlayerSettings.h"
#include "engine/render/GraphicsQuality.h"

#include "support/SourceTree.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

// Replaces the whole file. The stream is a temporary, so it is flushed and closed when the
// statement ends, before a game opens the file.
void writeFile(const std::filesystem::path& file, const std::string& text) {
  std::ofstream(file, std::ios::binary) << text;
}

// Reads the quality back from disk, not from a running game, and fails the test if the file gives
// any warning.
engine::GraphicsQuality keptIn(const std::filesystem::path& dir) {
  std::vector<std::string> warnings;
  const auto s = engine::readPlayerSettings(dir / engine::kSettingsFileName, warnings);
  EXPECT_TRUE(warnings.empty()) << testing::PrintToString(warnings);
  return s.quality;
}

TEST(GraphicsQuality, EachNameIsOneQualityAndHighAloneDrawsAShadowMap) {
  // Turning a quality into its name and back must give the same quality, so no two share a name.
  for (const auto q : {engine::GraphicsQuality::Low, engine::GraphicsQuality::Default,
                       engine::GraphicsQuality::High})
    EXPECT_EQ(engine::graphicsQualityNamed(engine::nameOf(q)), q);
  EXPECT_FALSE(engine::graphicsQualityNamed("ultra"));
  // Names are matched exactly: the capital letter alone makes this one unknown.
  EXPECT_FALSE(engine::graphicsQualityNamed("Default"));
  EXPECT_EQ(engine::shadowSettingsOf(engine::GraphicsQuality::Low).mapSize, 0);
  const auto normal = engine::shadowSettingsOf(engine::GraphicsQuality::Default);
  const auto high = engine::shadowSettingsOf(engine::GraphicsQuality::High);
  EXPECT_EQ(normal.mapSize, 0);
  EXPECT_GT(high.mapSize, 0);
  EXPECT_GT(high.taps, 0);
  EXPECT_GT(high.reach, 0.0f);
}

// Showing a quality reaches only the renderer, while choosing one reaches the keeper too. A
// refused name reaches neither, leaves the quality as it was and adds one warning, hence two
// warnings for the two refusals here.
TEST(QualityChoice, OnlyThePlayersChoiceIsKeptAndTheRendererHearsEachChange) {
  std::vector<std::string> warnings, kept, drawn;
  engine::QualityChoice q([&warnings](const std::string& w) { warnings.push_back(w); });
  q.setKeeper([&kept](const std::string& name) { kept.push_back(name); });
  // The renderer is told the current quality as soon as it is set, which is why "default" heads
  // its list before anything is shown. The keeper gets no such call.
  q.setRenderer([&drawn](const std::string& name) { drawn.push_back(name); });
  EXPECT_TRUE(q.show("low"));
  q.chooseQuality("high");
  q.chooseQuality("ultra");
  EXPECT_FALSE(q.show(""));
  EXPECT_EQ(q.quality(), "high");
  EXPECT_EQ(kept, std::vector<std::string>{"high"});
  EXPECT_EQ(drawn, (std::vector<std::string>{"default", "low", "high"}));
  EXPECT_EQ(warnings.size(), 2u);
}

// Gives each test an empty data directory of its own. The options are a member, so a test can
// change them between starts.
struct QualityStart : ::testing::Test {
  engine::TemporaryDataDirectory dir;
  app::Options options;
  void SetUp() override {
    options.headless = true;
    options.assets = test::fixture("levels").string();
    options.dataDir = dir.path().string();
    options.scene = "garage";
  }
  // Builds a whole game and drops it on return, so each call reads the settings file afresh. If
  // the game can't be made, the test is marked failed and an empty name comes back.
  std::string startedAt() {
    std::string error;
    auto game = app::makeGame(options, stderr, error);
    EXPECT_TRUE(game) << error;
    return game ? game->runtime->quality().quality() : "";
  }
};

TEST_F(QualityStart, AGameStartsAtTheKeptQualityAndQualityOutranksIt) {
  EXPECT_EQ(startedAt(), "default") << "no settings file";
  writeFile(dir.path() / engine::kSettingsFileName, "{\"quality\": \"low\"}");
  EXPECT_EQ(startedAt(), "low");
  // A name the game doesn't know falls back to the default and does not stop the start.
  writeFile(dir.path() / engine::kSettingsFileName, "{\"quality\": \"ultra\"}");
  EXPECT_EQ(startedAt(), "default") << "an unknown quality";
  writeFile(dir.path() / engine::kSettingsFileName, "{\"quality\": \"low\"}");
  // The option wins for this run only; the file still says "low" afterwards.
  options.quality = "high";
  EXPECT_EQ(startedAt(), "high");
  EXPECT_EQ(keptIn(dir.path()), engine::GraphicsQuality::Low) << "--quality is not kept";
}

// What the player chooses in one run (the settings' buttons) is the next run's, and the other
// settings in the file stay as they were.
TEST_F(QualityStart, TheQualityAPlayerChoosesIsTheNextStarts) {
  writeFile(dir.path() / engine::kSettingsFileName,
            "{\"uiScale\": 1.25, \"language\": \"tr\", \"quality\": \"high\"}");
  // The file begins at "high", so every choice in this order differs from the one kept before it
  // and has to be written to pass.
  for (const char* chosen : {"low", "default", "high"}) {
    {
      // The inner block destroys this game before the next one starts, so the choice can only be
      // carried over by the file.
      std::string error;
      auto game = app::makeGame(options, stderr, error);
      ASSERT_TRUE(game) << error;
      game->runtime->quality().chooseQuality(chosen);
    }
    EXPECT_EQ(startedAt(), chosen);
    EXPECT_EQ(keptIn(dir.path()), engine::graphicsQualityNamed(chosen));
  }
  // By now the quality has been rewritten three times, and the scale and language must have come
  // through each time.
  std::vector<std::string> warnings;
  const auto s = engine::readPlayerSettings(dir.path() / engine::kSettingsFileName, warnings);
  EXPECT_FLOAT_EQ(s.uiScale, 1.25f);
  EXPECT_EQ(s.language, "tr");
}

} // namespace
