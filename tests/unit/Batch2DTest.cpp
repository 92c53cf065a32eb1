// The 2D batch draws in screen pixels from the top-left, tints textures, clips to nested
// rectangles and merges draws that share a texture and clip.

#include "support/GlTestContext.h"

#include "engine/render/Batch2D.h"
#include "engine/render/PicturePainter.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using engine::Rgba8;
using test::near;

struct Batch2DTest : ::testing::Test {
  test::GlTestContext gl;
  engine::RenderTarget target{{200, 100}};
  engine::Batch2D batch;

  engine::Pixels drawn() {
    batch.end();
    return target.read();
  }
  void begin() {
    target.bind();
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    batch.begin(target.size());
  }
};

TEST_F(Batch2DTest, FillsRectanglesFromTheTopLeftInPixels) {
  begin();
  batch.fill({10, 20, 30, 40}, {1, 0, 0, 1});
  const auto p = drawn();
  EXPECT_TRUE(near(p.at(10, 20), Rgba8(255, 0, 0, 255)));
  EXPECT_TRUE(near(p.at(39, 59), Rgba8(255, 0, 0, 255)));
  EXPECT_TRUE(near(p.at(9, 20), Rgba8(0, 0, 0, 255)));
  EXPECT_TRUE(near(p.at(40, 20), Rgba8(0, 0, 0, 255)));
  EXPECT_TRUE(near(p.at(10, 60), Rgba8(0, 0, 0, 255)));
  EXPECT_EQ(test::countNear(p, Rgba8(255, 0, 0, 255)), 30 * 40);
}

TEST_F(Batch2DTest, TintsTexturesAndBlendsByAlpha) {
  engine::ImageSource stripes;
  stripes.kind = engine::ImageSource::Kind::Stripes;
  stripes.colours = {glm::vec4(1, 1, 1, 1), glm::vec4(0, 0, 1, 1)};
  stripes.stripeWidth = 2;
  stripes.down = false; // colour changes going across: white, white, blue, blue
  stripes.size = {4, 4};
  std::string error;
  engine::GlTexture texture(engine::paintPicture(stripes, error), engine::TextureOptions{false});
  begin();
  batch.draw(texture, {0, 0, 40, 40}, {0, 0, 1, 1}, {0, 1, 0, 1});
  batch.fill({100, 0, 50, 50}, {1, 1, 1, 1});
  batch.fill({100, 0, 50, 50}, {1, 0, 0, 0.5f});
  const auto p = drawn();
  EXPECT_TRUE(near(p.at(5, 5), Rgba8(0, 255, 0, 255)));           // white stripe tinted green
  EXPECT_TRUE(near(p.at(30, 5), Rgba8(0, 0, 0, 255)));            // blue stripe tinted green
  EXPECT_TRUE(near(p.at(120, 20), Rgba8(255, 128, 128, 255), 2)); // half red over white
}

TEST_F(Batch2DTest, ClipsToNestedRectanglesAndMergesDraws) {
  begin();
  batch.fill({0, 0, 200, 100}, {0, 0, 1, 1});
  batch.pushClip({50, 10, 100, 50});
  batch.pushClip({0, 0, 80, 100}); // within the outer clip: x 50 to 80, y 10 to 60
  batch.fill({0, 0, 200, 100}, {1, 1, 0, 1});
  batch.popClip();
  batch.popClip();
  batch.fill({190, 90, 10, 10}, {1, 1, 1, 1});
  const auto p = drawn();
  EXPECT_EQ(test::countNear(p, Rgba8(255, 255, 0, 255)), 30 * 50);
  EXPECT_TRUE(near(p.at(50, 10), Rgba8(255, 255, 0, 255)));
  EXPECT_TRUE(near(p.at(80, 10), Rgba8(0, 0, 255, 255)));
  EXPECT_TRUE(near(p.at(195, 95), Rgba8(255, 255, 255, 255)));
  // Three runs of the white texture: before, inside and after the clip.
  EXPECT_EQ(batch.stats().drawCalls, 3);
  EXPECT_EQ(batch.stats().triangles, 6);
}

TEST_F(Batch2DTest, DrawsRotatedQuadsAndTriangleFans) {
  begin();
  const Rgba8 white(255);
  // A diamond: its centre is covered, the target's corners are not.
  batch.quad(batch.white(), {engine::Vertex2D{{100, 10}, {0, 0}, white},
                             engine::Vertex2D{{140, 50}, {1, 0}, white},
                             engine::Vertex2D{{100, 90}, {1, 1}, white},
                             engine::Vertex2D{{60, 50}, {0, 1}, white}});
  const Rgba8 red(255, 0, 0, 255);
  const engine::Vertex2D fan[] = {{{0, 0}, {}, red},
                                  {{20, 0}, {}, red},
                                  {{0, 20}, {}, red},
                                  {{5, 5}, {}, red}}; // the fourth vertex is not a triangle
  batch.triangles(batch.white(), fan);
  const auto p = drawn();
  EXPECT_TRUE(near(p.at(100, 50), white));
  EXPECT_TRUE(near(p.at(62, 12), Rgba8(0, 0, 0, 255)));
  EXPECT_TRUE(near(p.at(3, 3), red));
  EXPECT_TRUE(near(p.at(15, 15), Rgba8(0, 0, 0, 255)));
}

TEST_F(Batch2DTest, ReadBackWritesAPngThatReadsTheSame) {
  begin();
  batch.fill({0, 0, 100, 100}, {1, 0.5f, 0, 1});
  const auto p = drawn();
  const auto file = std::filesystem::temp_directory_path() / "roadline-batch-test" / "shot.png";
  std::string error;
  ASSERT_TRUE(engine::writePng(p, file, error)) << error;
  const auto back = engine::readPicture(file, error);
  ASSERT_EQ(back.size(), p.size()) << error;
  EXPECT_EQ(back.at(50, 50), p.at(50, 50));
  EXPECT_EQ(back.at(150, 50), p.at(150, 50));
  std::filesystem::remove_all(file.parent_path());
  EXPECT_FALSE(engine::writePng(engine::Pixels(), file, error));
}

} // namespace
