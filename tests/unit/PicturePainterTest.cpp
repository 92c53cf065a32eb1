// Pictures painted from their descriptions: noise that repeats without a seam, bricks with
// mortar and offset rows, soft-edged discs, layers painted in order on their rectangles, dots
// lit as their rows say, painted shapes (polygon, star, crescent) with soft rims, and a
// checkerboard for a file that cannot be read or a shape whose figures are out of range.

#include "engine/render/PicturePainter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

namespace {

using engine::ImageSource;
using engine::Rgba8;

int difference(Rgba8 a, Rgba8 b) {
  return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

TEST(PicturePainter, NoiseVariesAndRepeatsWithoutASeam) {
  ImageSource noise;
  noise.kind = ImageSource::Kind::Noise;
  noise.colours = {glm::vec4(0, 0, 0, 1), glm::vec4(1, 1, 1, 1)};
  noise.noiseScale = 8;
  noise.size = {64, 64};
  std::string error;
  const auto p = engine::paintPicture(noise, error);
  int lowest = 255, highest = 0, seam = 0, inside = 0;
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) {
      lowest = std::min<int>(lowest, p.at(x, y).r);
      highest = std::max<int>(highest, p.at(x, y).r);
    }
    seam += difference(p.at(63, y), p.at(0, y)); // across the wrap
    inside += difference(p.at(31, y), p.at(32, y));
  }
  EXPECT_GT(highest - lowest, 80);
  // Neighbours across the wrap differ no more than neighbours anywhere else.
  EXPECT_LT(seam, inside * 3 + 64 * 6);
  // Another seed lays the blobs out elsewhere.
  noise.seed = 2;
  const auto other = engine::paintPicture(noise, error);
  int changed = 0;
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x)
      changed += difference(p.at(x, y), other.at(x, y)) > 30;
  EXPECT_GT(changed, 200);
}

TEST(PicturePainter, BricksHaveMortarLinesAndOffsetRows) {
  ImageSource bricks;
  bricks.kind = ImageSource::Kind::Bricks;
  bricks.colours = {glm::vec4(0.6f, 0.2f, 0.1f, 1), glm::vec4(1, 1, 1, 1)};
  bricks.brickSize = {16, 8};
  bricks.mortarWidth = 1;
  bricks.size = {32, 16};
  std::string error;
  const auto p = engine::paintPicture(bricks, error);
  EXPECT_EQ(p.at(5, 0), Rgba8(255, 255, 255, 255)); // the bed joint
  EXPECT_EQ(p.at(0, 4), Rgba8(255, 255, 255, 255)); // a head joint of the first row
  EXPECT_LT(p.at(5, 4).g, 100);                     // brick
  EXPECT_LT(p.at(0, 12).g, 100);                    // the second row is offset by half a brick
  EXPECT_EQ(p.at(8, 12), Rgba8(255, 255, 255, 255));
}

TEST(PicturePainter, LayersPaintInOrderOnTheirRectangles) {
  // A flag: green, a white band on the left quarter, a red disc in the middle.
  ImageSource flag;
  flag.kind = ImageSource::Kind::Layers;
  flag.size = {80, 40};
  ImageSource green;
  green.colours = {glm::vec4(0, 0.5f, 0, 1)};
  ImageSource white;
  white.colours = {glm::vec4(1, 1, 1, 1)};
  ImageSource disc;
  disc.kind = ImageSource::Kind::Disc;
  disc.colours = {glm::vec4(1, 0, 0, 1)};
  flag.layers = {
      {green, {0, 0, 1, 1}}, {white, {0, 0, 0.25f, 1}}, {disc, {0.375f, 0.25f, 0.25f, 0.5f}}};
  std::string error;
  const auto p = engine::paintPicture(flag, error);
  EXPECT_TRUE(error.empty());
  EXPECT_EQ(p.at(5, 20), Rgba8(255, 255, 255, 255));
  EXPECT_EQ(p.at(70, 5), Rgba8(0, 128, 0, 255));
  EXPECT_EQ(p.at(40, 20), Rgba8(255, 0, 0, 255));
  EXPECT_EQ(p.at(31, 11), Rgba8(0, 128, 0, 255)); // outside the disc, inside its rectangle
}

TEST(PicturePainter, DotsAreLitWhereTheirRowsSayAndDarkBetween) {
  ImageSource board;
  board.kind = ImageSource::Kind::Dots;
  board.colours = {glm::vec4(1, 0.7f, 0, 1), glm::vec4(0.2f, 0.1f, 0, 1)};
  board.dotRows = {"#.", ".#"};
  board.size = {40, 40};
  std::string error;
  const auto p = engine::paintPicture(board, error);
  // Each dot's middle in its colour, the black of the board round the dots.
  EXPECT_EQ(p.at(10, 10), Rgba8(255, 179, 0, 255));
  EXPECT_EQ(p.at(30, 10), Rgba8(51, 26, 0, 255));
  EXPECT_EQ(p.at(10, 30), Rgba8(51, 26, 0, 255));
  EXPECT_EQ(p.at(30, 30), Rgba8(255, 179, 0, 255));
  EXPECT_LT(p.at(0, 0).r, 10);
  EXPECT_LT(p.at(20, 20).r, 10);
}

// A shape in white on a transparent 40 x 40 picture.
ImageSource shape(ImageSource::Kind kind) {
  ImageSource s;
  s.kind = kind;
  s.colours = {glm::vec4(1, 1, 1, 1)};
  s.size = {40, 40};
  return s;
}

TEST(PicturePainter, ShapesCoverTheirInsideOnlyWithASoftRim) {
  ImageSource band = shape(ImageSource::Kind::Polygon);
  // A band slanting up to the right: bottom-left corner to the top-right.
  band.shape.corners = {{0, 0.75f}, {1, 0.25f}, {1, 0.5f}, {0, 1}};
  ImageSource star = shape(ImageSource::Kind::Star);
  ImageSource crescent = shape(ImageSource::Kind::Crescent);
  crescent.shape.bite = 0.8f;
  crescent.shape.shift = 0.4f;
  struct Case {
    const char* what;
    ImageSource picture;
    std::vector<glm::ivec2> covered, bare;
  };
  const Case cases[] = {
      {"slanted band", band, {{2, 36}, {20, 25}, {37, 14}}, {{2, 20}, {37, 30}, {20, 5}}},
      // One point straight up; the dip between two points is bare.
      {"star", star, {{20, 20}, {20, 8}}, {{13, 3}, {2, 2}, {38, 20}}},
      // The disc's left is painted; the bite takes its middle and right.
      {"crescent", crescent, {{3, 20}, {8, 8}}, {{20, 20}, {30, 20}, {38, 38}}},
  };
  for (const auto& c : cases) {
    std::string error;
    const auto p = engine::paintPicture(c.picture, error);
    EXPECT_TRUE(error.empty()) << c.what << ": " << error;
    for (auto at : c.covered)
      EXPECT_EQ(p.at(at.x, at.y), Rgba8(255, 255, 255, 255))
          << c.what << " at " << at.x << "," << at.y;
    for (auto at : c.bare)
      EXPECT_EQ(p.at(at.x, at.y).a, 0) << c.what << " at " << at.x << "," << at.y;
    // Along a row through the shape, some pixel on its rim is only partly covered.
    int soft = 0;
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 40; ++x)
        soft += p.at(x, y).a > 20 && p.at(x, y).a < 235;
    EXPECT_GT(soft, 10) << c.what;
  }
}

TEST(PicturePainter, AShapeWithFiguresOutOfRangeIsACheckerboardWithTheReason) {
  ImageSource twoCorners = shape(ImageSource::Kind::Polygon);
  twoCorners.shape.corners = {{0, 0}, {1, 1}};
  ImageSource farCorner = shape(ImageSource::Kind::Polygon);
  farCorner.shape.corners = {{0, 0}, {1, 0}, {9, 1}};
  ImageSource twoPoints = shape(ImageSource::Kind::Star);
  twoPoints.shape.points = 2;
  ImageSource noInner = shape(ImageSource::Kind::Star);
  noInner.shape.inner = 0;
  ImageSource wholeBite = shape(ImageSource::Kind::Crescent);
  wholeBite.shape.bite = 1.5f;
  ImageSource farBite = shape(ImageSource::Kind::Crescent);
  farBite.shape.shift = std::nanf("");
  const std::pair<const char*, ImageSource> cases[] = {
      {"a polygon of two corners", twoCorners},   {"a corner far off the picture", farCorner},
      {"a star of two points", twoPoints},        {"a star without inner corners", noInner},
      {"a bite larger than the disc", wholeBite}, {"a bite shifted by no number", farBite}};
  for (const auto& [what, picture] : cases) {
    std::string error;
    const auto p = engine::paintPicture(picture, error);
    EXPECT_FALSE(error.empty()) << what;
    ASSERT_EQ(p.size(), glm::ivec2(40, 40)) << what;
    EXPECT_EQ(p.at(0, 0), Rgba8(0, 0, 0, 255)) << what;
    EXPECT_EQ(p.at(8, 0), Rgba8(255, 0, 255, 255)) << what;
  }
}

TEST(PicturePainter, AFileThatCannotBeReadIsACheckerboardWithTheReason) {
  ImageSource file;
  file.kind = ImageSource::Kind::File;
  file.file = "/nonexistent/roadline/picture.png";
  file.size = {16, 16};
  std::string error;
  const auto p = engine::paintPicture(file, error);
  EXPECT_NE(error.find("picture.png"), std::string::npos);
  ASSERT_EQ(p.size(), glm::ivec2(16, 16));
  EXPECT_EQ(p.at(0, 0), Rgba8(0, 0, 0, 255));
  EXPECT_EQ(p.at(8, 0), Rgba8(255, 0, 255, 255));
}

} // namespace
