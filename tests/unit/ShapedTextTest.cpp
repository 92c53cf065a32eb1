// Devanagari and Arabic-script text: each word shaped whole in its script's face, on the Latin
// letters' baseline, and lines of Urdu read right to left with runs of Latin letters and digits
// kept left to right inside them.

#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/Utf8.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

std::u32string u32(const std::string& utf8) {
  const auto d = engine::decodeUtf8(utf8);
  return {d.begin(), d.end()};
}

engine::TextBlock set(engine::Fonts& fonts, const std::string& text, float width = 2000,
                      engine::TextAlign align = engine::TextAlign::TopLeft) {
  return engine::layOutText(fonts, engine::FontFace::Regular, 32, u32(text), width, 400, align,
                            true);
}

std::vector<const engine::PlacedGlyph*> ofScript(const engine::TextBlock& b, engine::Script s) {
  std::vector<const engine::PlacedGlyph*> found;
  for (const auto& g : b.glyphs)
    if ((g.atlas ? g.atlas->script() : engine::Script::Latin) == s) found.push_back(&g);
  return found;
}

class ShapedText : public ::testing::Test {
protected:
  void SetUp() override {
    for (auto script : {engine::Script::Devanagari, engine::Script::Arabic})
      if (!fonts.atlas(engine::FontFace::Regular, 32, script))
        GTEST_SKIP() << "Noto Sans Devanagari and Noto Naskh Arabic (fonts-noto-core) are needed";
  }
  engine::Fonts fonts;
};

TEST_F(ShapedText, AWordOfAnotherScriptIsOneShapedPictureFromItsFace) {
  // The vowel sign ि is written before the consonant it follows: one shaped word, not six
  // characters side by side.
  const auto block = set(fonts, "हिन्दी");
  ASSERT_EQ(block.glyphs.size(), 1u);
  EXPECT_EQ(block.glyphs[0].atlas->script(), engine::Script::Devanagari);
  const auto urdu = set(fonts, "اردو");
  ASSERT_EQ(urdu.glyphs.size(), 1u);
  EXPECT_EQ(urdu.glyphs[0].atlas->script(), engine::Script::Arabic);
  // Latin text is set a character at a time from the Latin face, as before.
  const auto latin = set(fonts, "Türkçe");
  EXPECT_EQ(latin.glyphs.size(), 6u);
  for (const auto& g : latin.glyphs)
    EXPECT_EQ(g.atlas, nullptr);
  EXPECT_FALSE(engine::needsShaping(u32("Türkçe 90 km/h")));
  EXPECT_TRUE(engine::needsShaping(u32("90 किमी")));
}

TEST_F(ShapedText, AnUrduLineReadsRightToLeftWithItsLatinRunLeftToRight) {
  // Logical order: Urdu word, "123 abc", Urdu word. On screen: the second Urdu word at the
  // left, then 123 abc reading left to right, the first Urdu word at the right.
  const auto block = set(fonts, "اردو 123 abc زبان");
  const auto arabic = ofScript(block, engine::Script::Arabic);
  const auto latin = ofScript(block, engine::Script::Latin);
  ASSERT_EQ(arabic.size(), 2u);
  ASSERT_EQ(latin.size(), 6u);
  engine::GlyphAtlas& face = *arabic[0]->atlas;
  const engine::Glyph urdu = face.run("اردو");
  // The first word of the text is the rightmost on screen.
  const auto right =
      std::max_element(arabic.begin(), arabic.end(), [](auto* a, auto* b) { return a->x < b->x; });
  EXPECT_EQ((*right)->glyph.width, urdu.width);
  for (std::size_t i = 1; i < latin.size(); ++i)
    EXPECT_LT(latin[i - 1]->x, latin[i]->x) << i;
  const float leftEnd = std::min(arabic[0]->x, arabic[1]->x);
  const float rightStart = std::max(arabic[0]->x, arabic[1]->x);
  EXPECT_GT(latin.front()->x, leftEnd);
  EXPECT_LT(latin.back()->x, rightStart);
}

TEST_F(ShapedText, AnUrduWordInAnEnglishLineStaysInItsPlace) {
  const auto block = set(fonts, "Urdu: اردو");
  const auto arabic = ofScript(block, engine::Script::Arabic);
  const auto latin = ofScript(block, engine::Script::Latin);
  ASSERT_EQ(arabic.size(), 1u);
  ASSERT_EQ(latin.size(), 5u);
  for (const auto* g : latin)
    EXPECT_LT(g->x, arabic[0]->x);
}

TEST_F(ShapedText, LinesBreakAtSpacesBetweenWordsAndShareOneBaseline) {
  const auto one = set(fonts, "हिन्दी भाषा");
  ASSERT_EQ(one.lines, 1);
  const auto two = set(fonts, "हिन्दी भाषा", one.width - 10);
  EXPECT_EQ(two.lines, 2);
  EXPECT_EQ(two.glyphs.size(), 2u);
  // A word too wide for the line stays whole on a line of its own.
  const auto narrow = set(fonts, "हिन्दी", 10);
  EXPECT_EQ(narrow.lines, 1);
  EXPECT_EQ(narrow.glyphs.size(), 1u);
  // Digits beside a Devanagari word sit on the same line, its height the taller face's.
  const auto mixed = set(fonts, "90 किमी");
  EXPECT_EQ(mixed.lines, 1);
  EXPECT_GE(mixed.height, fonts.atlas(engine::FontFace::Regular, 32)->lineHeight());
}

} // namespace
