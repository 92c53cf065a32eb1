// The game's own SVG painter: shapes land on the pixels they cover with soft edges, in the
// viewBox fitted to the picture, moved by transforms and stroked at their width; relative path
// commands draw what the absolute ones do; what it cannot draw is skipped and named; a file
// it cannot read gives the checkerboard with the reason.

#include "engine/render/SvgPicture.h"
#include "engine/render/PicturePainter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

using engine::ImageSource;
using engine::Pixels;
using engine::Rgba8;

// The position counts pixels of the finished picture, not viewBox units. Where 10 units fill 40
// pixels, an edge at 5 units lies at pixel 20, so 19 is inside and 21 outside.
struct Probe {
  int x, y;
  int lowAlpha, highAlpha; // the pixel's alpha lies in [low, high]
};

// One drawing and the pixels to look at. The size is that of the picture and may differ from the
// viewBox in scale and in shape; what labels the case in a failure.
struct DrawCase {
  const char* what;
  const char* svg;
  glm::ivec2 size;
  std::vector<Probe> probes;
};

// The probes follow from geometry. A rectangle from x 2.5 to 6.5 covers half of pixel 2, so its
// alpha is near 128, and pixel 7 is clear. A 10 by 10 viewBox in a 40 by 20 picture is scaled by
// the smaller factor, 2, and centred: it fills x 10 to 30, leaving 5 and 35 clear. A line at y 5
// with width 2 spans 4 to 6, which is rows 4 and 5.
std::vector<DrawCase> drawCases() {
  // Opaque, clear, and an edge pixel about half covered.
  constexpr int kFull = 250, kHalfLow = 100, kHalfHigh = 155;
  // Order matters in the compound cases. After z the pen is back at the start (2, 2), so "m5 0"
  // begins the second square at (7, 2). The nested translate acts before the scale: x 1 becomes 2
  // and then 4. The bar turned about (5, 5) ends up at x 4 to 6, y 1 to 9. The two rings run in
  // the same direction, so their middle has winding 2: a hole under even-odd, filled under
  // non-zero. Opacities of 0.5 and 0.5 leave a quarter of 255, about 64.
  return {
      {"a filled rectangle covers its pixels, half of those its edge halves",
       R"svg(<svg viewBox="0 0 10 10"><rect x="2.5" y="2" width="4" height="4" fill="#f00"/></svg>)svg",
       {10, 10},
       {{3, 3, kFull, 255},
        {5, 5, kFull, 255},
        {7, 3, 0, 0},
        {3, 1, 0, 0},
        {2, 3, kHalfLow, kHalfHigh}}},
      {"the viewBox is scaled to the picture",
       R"svg(<svg viewBox="0 0 10 10"><rect x="0" y="0" width="5" height="5"/></svg>)svg",
       {40, 40},
       {{19, 19, kFull, 255}, {21, 21, 0, 0}, {1, 1, kFull, 255}}},
      {"a wide picture fits the square viewBox in its middle",
       R"svg(<svg viewBox="0 0 10 10"><rect width="10" height="10"/></svg>)svg",
       {40, 20},
       {{20, 10, kFull, 255}, {5, 10, 0, 0}, {35, 10, 0, 0}}},
      {"a circle covers its disc with a soft rim",
       R"svg(<svg viewBox="0 0 20 20"><circle cx="10" cy="10" r="6"/></svg>)svg",
       {20, 20},
       {{10, 10, kFull, 255}, {10, 5, kFull, 255}, {2, 2, 0, 0}, {15, 15, 0, 0}, {14, 6, 60, 245}}},
      {"an ellipse is wider than it is tall",
       R"svg(<svg viewBox="0 0 20 20"><ellipse cx="10" cy="10" rx="8" ry="3"/></svg>)svg",
       {20, 20},
       {{4, 10, kFull, 255}, {10, 5, 0, 0}}},
      {"a path's triangle fills under its diagonal only",
       R"svg(<svg viewBox="0 0 10 10"><path d="M0 0 L10 10 L0 10 Z"/></svg>)svg",
       {10, 10},
       {{1, 8, kFull, 255}, {8, 1, 0, 0}, {5, 5, kHalfLow, kHalfHigh}}},
      {"relative commands move from the pen",
       R"svg(<svg viewBox="0 0 10 10"><path d="m2 2 h4 v4 h-4 z m5 0 l2 0 0 2 -2 0z"/></svg>)svg",
       {10, 10},
       {{3, 3, kFull, 255}, {5, 5, kFull, 255}, {7, 2, kFull, 255}, {7, 5, 0, 0}, {1, 1, 0, 0}}},
      {"a translated group moves its shapes",
       R"svg(<svg viewBox="0 0 10 10"><g transform="translate(6 5)"><rect width="2" height="2"/></g></svg>)svg",
       {10, 10},
       {{6, 5, kFull, 255}, {7, 6, kFull, 255}, {1, 1, 0, 0}}},
      {"rotation about a point turns a bar upright",
       R"svg(<svg viewBox="0 0 10 10"><rect x="1" y="4" width="8" height="2" transform="rotate(90 5 5)"/></svg>)svg",
       {10, 10},
       {{4, 1, kFull, 255}, {5, 8, kFull, 255}, {1, 4, 0, 0}, {8, 5, 0, 0}}},
      {"a scaled group and its nested translate compose",
       R"svg(<svg viewBox="0 0 10 10"><g transform="scale(2)"><rect x="1" y="1" width="1" height="1" transform="translate(1 0)"/></g></svg>)svg",
       {10, 10},
       {{4, 2, kFull, 255}, {5, 3, kFull, 255}, {2, 2, 0, 0}, {6, 2, 0, 0}}},
      {"a stroke of width 2 covers a row either side of its line",
       R"svg(<svg viewBox="0 0 10 10"><line x1="1" y1="5" x2="9" y2="5" stroke="#000" stroke-width="2"/></svg>)svg",
       {10, 10},
       {{5, 4, kFull, 255}, {5, 5, kFull, 255}, {5, 3, 0, 0}, {5, 6, 0, 0}, {0, 5, 0, 0}}},
      {"a stroke of width 4 covers two rows either side",
       R"svg(<svg viewBox="0 0 10 10"><line x1="1" y1="5" x2="9" y2="5" stroke="#000" stroke-width="4"/></svg>)svg",
       {10, 10},
       {{5, 3, kFull, 255}, {5, 6, kFull, 255}, {5, 2, 0, 0}, {5, 7, 0, 0}}},
      {"a stroked outline leaves its inside clear",
       R"svg(<svg viewBox="0 0 20 20"><rect x="4" y="4" width="12" height="12" fill="none" stroke="#00f" stroke-width="2"/></svg>)svg",
       {20, 20},
       {{4, 10, kFull, 255}, {3, 10, kFull, 255}, {10, 10, 0, 0}, {1, 10, 0, 0}}},
      {"round caps reach past the ends",
       R"svg(<svg viewBox="0 0 10 10"><path d="M3 5 H7" stroke="#000" stroke-width="2" stroke-linecap="round" fill="none"/></svg>)svg",
       {10, 10},
       {{2, 5, 80, 255}, {8, 5, 0, 0}}},
      {"the even-odd rule leaves a hole",
       R"svg(<svg viewBox="0 0 10 10"><path fill-rule="evenodd" d="M1 1 H9 V9 H1 Z M3 3 H7 V7 H3 Z"/></svg>)svg",
       {10, 10},
       {{2, 2, kFull, 255}, {5, 5, 0, 0}}},
      {"the non-zero rule fills the same rings' middle",
       R"svg(<svg viewBox="0 0 10 10"><path d="M1 1 H9 V9 H1 Z M3 3 H7 V7 H3 Z"/></svg>)svg",
       {10, 10},
       {{2, 2, kFull, 255}, {5, 5, kFull, 255}}},
      {"an arc's half-disc lies on its sweep side",
       R"svg(<svg viewBox="0 0 20 20"><path d="M4 10 A6 6 0 0 1 16 10 Z"/></svg>)svg",
       {20, 20},
       {{10, 6, kFull, 255}, {10, 14, 0, 0}}},
      {"a rounded rectangle's corners are cut",
       R"svg(<svg viewBox="0 0 20 20"><rect width="20" height="20" rx="8"/></svg>)svg",
       {20, 20},
       {{0, 0, 0, 0}, {10, 10, kFull, 255}, {10, 0, kFull, 255}}},
      {"opacities multiply",
       R"svg(<svg viewBox="0 0 10 10"><g opacity="0.5"><rect width="10" height="10" fill-opacity="0.5"/></g></svg>)svg",
       {10, 10},
       {{5, 5, 60, 68}}},
      {"style declarations are read as attributes",
       R"svg(<svg viewBox="0 0 10 10"><rect width="10" height="10" style="fill: none; stroke: #000"/></svg>)svg",
       {10, 10},
       {{5, 5, 0, 0}}},
  };
}

TEST(SvgPicture, ShapesLandOnThePixelsTheyCover) {
  for (const DrawCase& c : drawCases()) {
    SCOPED_TRACE(c.what);
    std::string error;
    const Pixels p = engine::paintSvg(c.svg, c.size.x, c.size.y, error);
    // Skipped elements are reported here as well, so an empty text means the painter understood
    // the whole drawing.
    EXPECT_EQ(error, "");
    // Stops the test at a wrong size, before the probes read pixels that might not exist.
    ASSERT_EQ(p.size(), c.size);
    for (const Probe& probe : c.probes) {
      // Alpha alone is checked, since it shows coverage whatever the fill; colours have their own
      // test.
      const int alpha = p.at(probe.x, probe.y).a;
      EXPECT_GE(alpha, probe.lowAlpha) << "at " << probe.x << ", " << probe.y;
      EXPECT_LE(alpha, probe.highAlpha) << "at " << probe.x << ", " << probe.y;
    }
  }
}

// The gradient runs across the rectangle's width, with one offset as a plain number and one in
// percent. Pixel centres at 2.5, 50.5 and 97.5 percent give a red of about 6, 129 and 249, inside
// the limits below. Row 7 lies in the second rectangle, whose flat colour must match exactly.
TEST(SvgPicture, ColoursAndGradientsArePainted) {
  std::string error;
  const Pixels p = engine::paintSvg(R"svg(<svg viewBox="0 0 100 10">
      <defs><linearGradient id="g" x1="0" y1="0" x2="1" y2="0">
        <stop offset="0" stop-color="#000"/><stop offset="100%" stop-color="#fff"/>
      </linearGradient></defs>
      <rect width="100" height="5" fill="url(#g)"/>
      <rect y="5" width="100" height="5" fill="rgb(0, 128, 255)"/></svg>)svg",
                                    100, 10, error);
  EXPECT_EQ(error, "");
  EXPECT_LT(p.at(2, 2).r, 20);
  EXPECT_NEAR(p.at(50, 2).r, 128, 8);
  EXPECT_GT(p.at(97, 2).r, 235);
  EXPECT_EQ(p.at(50, 7), Rgba8(0, 128, 255, 255));
}

// Here a message does not mean failure: the rectangle between the unknown elements is still
// painted. The XML declaration and the comment pass without mention, and <text>, which occurs
// twice, is named once, in order of first appearance.
TEST(SvgPicture, ElementsOutsideTheSubsetAreSkippedAndNamed) {
  std::string error;
  const Pixels p = engine::paintSvg(R"svg(<?xml version="1.0"?>
      <!-- a sign -->
      <svg viewBox="0 0 10 10"><text x="1" y="5">Hi</text><filter id="f"/>
      <rect width="10" height="10" fill="#0f0"/><text/></svg>)svg",
                                    10, 10, error);
  EXPECT_EQ(p.at(5, 5), Rgba8(0, 255, 0, 255));
  EXPECT_EQ(error, "skipped what the SVG painter does not draw: <text>, <filter>");
}

TEST(SvgPicture, MalformedFilesAreACheckerboardWithTheReason) {
  // The reason is a part of the expected message, not the whole, since the file name and other
  // details stand around it.
  struct Malformed {
    const char* svg;
    const char* reason;
  };
  const Malformed cases[] = {
      {"<svg viewBox='0 0 10 10'><rect width='4' height='4'></svg>", "</svg> closes <rect>"},
      {"<svg viewBox='0 0 10 10'><rect width='4", "is not closed"},
      {"<svg viewBox='0 0 10 10'><path d='M1 1 X4 4'/></svg>", "unknown path command 'X'"},
      {"<svg viewBox='0 0 10 10'><path d='M1 1 L4'/></svg>", "a number was expected"},
      {"<svg viewBox='0 0 10 10'>\n<rect width='4' height='4' fill='#12'/></svg>",
       "line 2: <rect>: a colour #rgb or #rrggbb was expected"},
      {"<svg viewBox='0 0 10 10'><rect width='4' height='4' fill='url(#none)'/></svg>",
       "no gradient \"none\""},
      {"<svg viewBox='0 0 10 10'><g transform='spin(3)'/></svg>", "unknown transform"},
      {"<svg><rect width='4' height='4'/></svg>", "needs a viewBox"},
      {"<html viewBox='0 0 10 10'/>", "not <svg>"},
      {"just words", "no element"},
  };
  const auto dir = std::filesystem::temp_directory_path() / "roadline-svg-test";
  std::filesystem::create_directories(dir);
  for (const Malformed& c : cases) {
    SCOPED_TRACE(c.svg);
    // The cases share one name; opening the stream for writing empties the file of the previous
    // case.
    const auto file = dir / "icon.svg";
    // The unnamed stream is closed at the end of the statement, so the text is on disk before the
    // painter reads it.
    std::ofstream(file) << c.svg;
    ImageSource svg;
    svg.kind = ImageSource::Kind::Svg;
    svg.file = file;
    svg.size = {16, 16};
    std::string error;
    // Goes through paintPicture because that is the step that takes a file: its message has to
    // name the file, and its result on failure is the checkerboard.
    const Pixels p = engine::paintPicture(svg, error);
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    EXPECT_NE(error.find("icon.svg"), std::string::npos) << error;
    ASSERT_EQ(p.size(), glm::ivec2(16, 16));
    // Two pixels half a picture apart show both colours, opaque black and magenta. An empty or
    // single-coloured picture would fail one of the checks.
    EXPECT_EQ(p.at(0, 0), Rgba8(0, 0, 0, 255));
    EXPECT_EQ(p.at(8, 0), Rgba8(255, 0, 255, 255));
  }
  std::filesystem::remove_all(dir);
}

} // namespace
