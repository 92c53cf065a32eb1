// Text: UTF-8 a character at a time, glyphs drawn by SDL2_ttf into a growing atlas, and lines
// set in a box.

#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/Utf8.h"

#include <gtest/gtest.h>

namespace {

// Checks text from bytes to placed glyphs: UTF-8 decoding, the atlas that draws glyphs on demand,
// the layout that sets them in a box, and the cache that shares atlases. The helper opens the
// regular face at one size and returns null when the font file is not found, so each test asserts
// the atlas before using it. Every atlas test opens its own, which keeps growth and version counts
// in one test from reaching another.
std::unique_ptr<engine::GlyphAtlas> dejaVu(int size) {
  std::string error;
  auto file = engine::fontFile(engine::FontFace::Regular, error);
  if (!file) return nullptr;
  return engine::GlyphAtlas::open(*file, size, error);
}

TEST(Utf8, CharactersNotBytesAndMalformedBytesAsReplacements) {
  // Seven characters in thirteen bytes: Ç, ğ and ı take two each and the bus takes four, so a byte
  // count or a cut at a byte would show here.
  const std::string text = "Çağrı 🚌";
  EXPECT_EQ(engine::utf8Length(text), 7u);
  EXPECT_EQ(engine::utf8Prefix(text, 3), "Çağ");
  EXPECT_EQ(engine::utf8DropLast(text), "Çağrı ");
  EXPECT_EQ(engine::encodeUtf8(engine::decodeUtf8(text)), text);
  // C3 wants a continuation byte but meets "(", F0 9F 9A is cut short by E0, and E0 80 80 is an
  // overlong form. The checks leave open how many replacements each fault yields, but the valid
  // characters at both ends must survive.
  const auto bad = engine::decodeUtf8("a\xC3\x28\xF0\x9F\x9A\xE0\x80\x80z");
  ASSERT_GE(bad.size(), 4u);
  EXPECT_EQ(bad.front(), U'a');
  EXPECT_EQ(bad.back(), U'z');
  for (std::size_t i = 1; i + 1 < bad.size(); ++i)
    EXPECT_TRUE(bad[i] == 0xFFFD || bad[i] == U'(') << static_cast<unsigned>(bad[i]);
  EXPECT_EQ(engine::utf8DropLast(""), "");
  EXPECT_EQ(engine::utf8Prefix("ab", 5), "ab");
}

TEST(GlyphAtlas, GlyphsAreDrawnOnceIntoTheAtlasWithTheirCoverage) {
  auto atlas = dejaVu(32);
  ASSERT_TRUE(atlas) << "DejaVu Sans (fonts-dejavu-core) is needed";
  EXPECT_GT(atlas->lineHeight(), 30.0f);
  EXPECT_GT(atlas->ascent(), 20.0f);
  const engine::Glyph a = atlas->glyph(U'A');
  EXPECT_GT(a.width, 10);
  EXPECT_GT(a.height, 15);
  EXPECT_GT(a.advance, 15.0f);
  int covered = 0;
  for (int y = a.y; y < a.y + a.height; ++y)
    for (int x = a.x; x < a.x + a.width; ++x)
      covered += atlas->pixels().at(x, y).a > 128;
  EXPECT_GT(covered, 40);
  // Read after the first lookup, so the comparison covers the second one alone.
  const auto version = atlas->version();
  const engine::Glyph again = atlas->glyph(U'A');
  EXPECT_EQ(again.x, a.x);
  EXPECT_EQ(atlas->version(), version); // nothing drawn the second time

  const engine::Glyph space = atlas->glyph(U' ');
  EXPECT_EQ(space.width, 0);
  EXPECT_GT(space.advance, 5.0f);
  // A character the face lacks shows as its replacement glyph, not as nothing.
  EXPECT_GT(atlas->glyph(U'\uE000').width, 0);
}

TEST(GlyphAtlas, TheAtlasGrowsAndKeepsWhatItHolds) {
  auto atlas = dejaVu(48);
  ASSERT_TRUE(atlas);
  // Looked up before the atlas fills. The middle row of its alpha is copied out, because the
  // pixels are read again at the same coordinates after growth.
  const engine::Glyph first = atlas->glyph(U'R');
  std::vector<std::uint8_t> before;
  for (int x = first.x; x < first.x + first.width; ++x)
    before.push_back(atlas->pixels().at(x, first.y + first.height / 2).a);
  // 350 code points here and 56 Greek ones below, at size 48, are meant to overflow the starting
  // side.
  for (char32_t c = 0x21; c < 0x17F; ++c)
    atlas->glyph(c);
  for (char32_t c = 0x391; c < 0x3C9; ++c) // Greek
    atlas->glyph(c);
  // Without this the comparison below could pass on an atlas that never grew.
  EXPECT_GT(atlas->pixels().width(), engine::GlyphAtlas::kStartSide);
  std::vector<std::uint8_t> after;
  for (int x = first.x; x < first.x + first.width; ++x)
    after.push_back(atlas->pixels().at(x, first.y + first.height / 2).a);
  EXPECT_EQ(after, before);
  EXPECT_EQ(atlas->glyph(U'R').x, first.x);
}

TEST(TextLayout, LinesBreakAtSpacesInsideTheBoxAndAlign) {
  auto atlas = dejaVu(24);
  ASSERT_TRUE(atlas);
  const std::u32string text = U"Drive to the bus stop and wait for the passenger";
  const auto wide = engine::layOutText(*atlas, text, 2000, 100, engine::TextAlign::TopLeft, true);
  EXPECT_EQ(wide.lines, 1);
  const auto narrow = engine::layOutText(*atlas, text, 200, 400, engine::TextAlign::Center, true);
  EXPECT_GE(narrow.lines, 3);
  EXPECT_LE(narrow.width, 200.0f);
  // The centring check further down relies on this height. Three lines of 28 would make 84, for
  // example, and start at (400 - 84) / 2 = 158.
  EXPECT_FLOAT_EQ(narrow.height, atlas->lineHeight() * static_cast<float>(narrow.lines));
  float left = 1e9f, right = -1e9f, bottom = -1e9f;
  for (const auto& g : narrow.glyphs) {
    left = std::min(left, g.x);
    right = std::max(right, g.x + static_cast<float>(g.glyph.width));
    bottom = std::max(bottom, g.y + static_cast<float>(g.glyph.height));
  }
  EXPECT_GE(left, 0.0f);
  EXPECT_LE(right, 200.0f);
  // Centred in the box, up and down too.
  EXPECT_NEAR((400.0f - narrow.height) / 2.0f,
              narrow.glyphs.front().y - narrow.glyphs.front().glyph.top, 1.0f);

  // No wrap: one line per "\n", however wide.
  const auto lines =
      engine::layOutText(*atlas, U"COINS\n3000", 50, 100, engine::TextAlign::TopRight, false);
  EXPECT_EQ(lines.lines, 2);
  // A word longer than the box breaks inside it.
  const auto word = engine::layOutText(*atlas, U"Supercalifragilistic", 60, 400,
                                       engine::TextAlign::TopLeft, true);
  EXPECT_GE(word.lines, 3);
  EXPECT_LE(word.width, 60.0f);
}

TEST(Fonts, AtlasesAreOpenedOncePerFaceAndSize) {
  // Declared before the fonts because their callback holds it by reference; destruction runs in
  // reverse, so it outlives them.
  std::vector<std::string> warnings;
  engine::Fonts fonts([&](const std::string& w) { warnings.push_back(w); });
  engine::GlyphAtlas* a = fonts.atlas(engine::FontFace::Regular, 20);
  ASSERT_TRUE(a);
  EXPECT_EQ(fonts.atlas(engine::FontFace::Regular, 20), a);
  EXPECT_NE(fonts.atlas(engine::FontFace::Bold, 20), a);
  EXPECT_NE(fonts.atlas(engine::FontFace::Regular, 21), a);
  // Regular 20, Bold 20 and Regular 21; the repeated request added none.
  EXPECT_EQ(fonts.open(), 3u);
  EXPECT_TRUE(warnings.empty());
}

} // namespace
