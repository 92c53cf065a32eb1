// The user interface's first frame is made ahead on a thread of its own (UiPrefetch.h): the
// pictures it paints and the glyphs it sets are the ones the layer then draws, a picture whose
// painting failed is still reported once under its name, and fonts opened before keep theirs.

#include "support/GlTestContext.h"

#include "engine/BackgroundTask.h"
#include "engine/render/Batch2D.h"
#include "engine/render/PicturePainter.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/UiPrefetch.h"
#include "engine/ui/Utf8.h"
#include "platform/Widgets.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

engine::ImageSource colour(glm::vec4 c, glm::ivec2 size) {
  engine::ImageSource s;
  s.kind = engine::ImageSource::Kind::Colour;
  s.colours = {c};
  s.size = size;
  return s;
}

engine::UiPrefetchJobs::Text text(std::string utf8, engine::FontFace face, float pixels) {
  engine::TextStyle style;
  style.pixelSize = pixels;
  style.face = face;
  return {std::move(utf8), engine::Rect{0, 0, 600, 80}, style};
}

TEST(UiPrefetch, PicturesArePaintedAsInLineAndTextsSetInTheFacesAndSizesTheyAreDrawnAt) {
  const engine::SpriteAsset red("red", colour({1, 0, 0, 1}, {8, 4}));
  const engine::SpriteAsset gradient("gradient", [] {
    engine::ImageSource s = colour({0, 0, 1, 1}, {16, 16});
    s.kind = engine::ImageSource::Kind::Gradient;
    s.colours = {glm::vec4(0, 0, 1, 1), glm::vec4(1, 1, 1, 1)};
    return s;
  }());
  engine::UiPrefetchJobs jobs;
  jobs.pictures = {{&red, red.source()}, {&gradient, gradient.source()}, {&red, red.source()}};
  jobs.texts = {text("ROADLINE", engine::FontFace::Bold, 40),
                text("Drive the route.", engine::FontFace::Regular, 24)};
  engine::BackgroundTask<engine::UiPrefetched> ahead([jobs] { return engine::prefetch(jobs); });
  engine::UiPrefetched made = ahead.take();

  // Each picture once, the same pixels as painted in line.
  ASSERT_EQ(made.pictures.size(), 2u);
  for (const auto& picture : made.pictures) {
    const auto* asset = picture.asset == &red ? &red : &gradient;
    std::string error;
    const engine::Pixels inLine = engine::paintPicture(asset->source(), error);
    ASSERT_EQ(picture.pixels.size(), inLine.size());
    for (int y = 0; y < inLine.height(); ++y)
      for (int x = 0; x < inLine.width(); ++x)
        EXPECT_EQ(picture.pixels.at(x, y), inLine.at(x, y)) << asset->name();
  }

  // Adopted fonts hold the glyphs of the texts at their sizes; a size opened before is kept.
  engine::Fonts fonts;
  engine::GlyphAtlas* before = fonts.atlas(engine::FontFace::Regular, 24);
  ASSERT_TRUE(before) << "DejaVu Sans (fonts-dejavu-core) is needed";
  fonts.adopt(std::move(made.fonts));
  EXPECT_EQ(fonts.atlas(engine::FontFace::Regular, 24), before);
  EXPECT_EQ(before->glyphCount(), 0u);
  engine::GlyphAtlas* bold = fonts.atlas(engine::FontFace::Bold, 40);
  ASSERT_TRUE(bold);
  EXPECT_EQ(bold->glyphCount(), 8u); // R O A D L I N E: eight different letters
}

TEST(UiPrefetch, TheLayerDrawsAdoptedPicturesAndSaysTheirPaintingFaultOnceUnderTheirName) {
  test::GlTestContext gl;
  std::vector<std::string> warnings;
  engine::TextureCache textures([&](const std::string& w) { warnings.push_back(w); });
  engine::ImageSource missingFile;
  missingFile.kind = engine::ImageSource::Kind::File;
  missingFile.file = "/nonexistent/picture.png";
  missingFile.size = {8, 8};
  const engine::SpriteAsset broken("broken", missingFile);
  const engine::SpriteAsset blue("blue", colour({0, 0, 1, 1}, {4, 4}));

  engine::UiPrefetchJobs jobs;
  jobs.pictures = {{&broken, broken.source()}};
  engine::UiPrefetched made = engine::prefetch(jobs);
  ASSERT_EQ(made.pictures.size(), 1u);
  EXPECT_FALSE(made.pictures[0].error.empty());
  textures.adoptPainted(&broken, std::move(made.pictures[0].pixels), made.pictures[0].error);
  // A picture adopted for a sprite is the one placed, not what the sprite would paint.
  textures.adoptPainted(&blue, engine::Pixels(4, 4, engine::Rgba8(0, 255, 0, 255)), "");

  const engine::UiPicture drawnBroken = textures.uiSprite(&broken);
  const engine::UiPicture drawnBlue = textures.uiSprite(&blue);
  (void)textures.uiSprite(&broken);
  EXPECT_EQ(drawnBroken.size, glm::ivec2(8, 8));
  EXPECT_EQ(drawnBlue.size, glm::ivec2(4, 4));
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("picture \"broken\""), std::string::npos) << warnings[0];

  // Read back from the atlas page: green, as adopted.
  engine::RenderTarget target({4, 4});
  target.bind();
  engine::Batch2D batch;
  batch.begin({4, 4});
  batch.draw(*drawnBlue.texture, {0, 0, 4, 4},
             {drawnBlue.uv.x, drawnBlue.uv.y, drawnBlue.uv.z, drawnBlue.uv.w});
  batch.end();
  const engine::Pixels back = target.read();
  EXPECT_EQ(back.at(2, 2), engine::Rgba8(0, 255, 0, 255));
}

} // namespace
