// Text drawn from its layout frame after frame: the same pixels as when it was first set, and
// set again once its glyph atlas has started again with other glyphs in their places.

#include "support/GlTestContext.h"

#include "engine/render/Batch2D.h"
#include "engine/ui/TextDrawer.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

struct TextDrawerTest : ::testing::Test {
  test::GlTestContext gl{{640, 200}};
  engine::Fonts fonts;
  engine::RenderTarget target{{640, 200}};
  engine::Batch2D batch;
  engine::TextStyle style;

  engine::Pixels drawn(engine::TextDrawer& drawer, const char* text) {
    target.bind();
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    batch.begin(target.size());
    drawer.draw(batch.list(), batch, text, {0, 0, 640, 200}, style);
    batch.end();
    return target.read();
  }
  static bool same(const engine::Pixels& a, const engine::Pixels& b) {
    return a.size() == b.size() &&
           std::equal(a.data(), a.data() + a.width() * a.height(), b.data());
  }
};

TEST_F(TextDrawerTest, ALaidOutTextIsSetAgainWhenItsAtlasStartsAgain) {
  style.pixelSize = 120.0f;
  style.minPixelSize = 120.0f;
  engine::TextDrawer drawer(fonts);
  const engine::Pixels first = drawn(drawer, "Roadline");
  EXPECT_GT(test::countNear(first, engine::Rgba8(255, 255, 255, 255), 40), 1000);
  EXPECT_TRUE(same(drawn(drawer, "Roadline"), first));
  // Glyphs enough to fill the largest atlas at this size, which then starts again empty: the
  // places the text's glyphs had now hold others.
  engine::GlyphAtlas* atlas = fonts.atlas(style.face, 120);
  ASSERT_NE(atlas, nullptr);
  const auto generation = atlas->generation();
  for (char32_t c = 0x100; c < 0x3000 && atlas->generation() == generation; ++c)
    atlas->glyph(c);
  ASSERT_NE(atlas->generation(), generation) << "the atlas did not start again";
  EXPECT_TRUE(same(drawn(drawer, "Roadline"), first));
  // A fresh drawer on the same fonts draws the same.
  engine::TextDrawer fresh(fonts);
  EXPECT_TRUE(same(drawn(fresh, "Roadline"), first));
}

} // namespace
