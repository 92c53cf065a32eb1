// The ground's noise picture: it repeats without a seam (a field tiles it hundreds of times),
// and each channel reaches from low to high, so that a share of patches from none to all of
// the surface finds its threshold in it.

#include "engine/render/GroundNoise.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace {

TEST(GroundNoise, TilesWithoutASeamAndEachChannelSpansItsRange) {
  const engine::Pixels p = engine::groundNoisePicture();
  ASSERT_EQ(p.width(), engine::kGroundNoiseSide);
  ASSERT_EQ(p.height(), engine::kGroundNoiseSide);
  const int last = engine::kGroundNoiseSide - 1;
  for (int channel = 0; channel < 3; ++channel) {
    // The step across the picture's edge is no larger than steps inside it.
    int inside = 0, across = 0;
    for (int i = 0; i < engine::kGroundNoiseSide; ++i) {
      inside = std::max({inside, std::abs(p.at(1, i)[channel] - p.at(0, i)[channel]),
                         std::abs(p.at(i, 1)[channel] - p.at(i, 0)[channel])});
      across = std::max({across, std::abs(p.at(0, i)[channel] - p.at(last, i)[channel]),
                         std::abs(p.at(i, 0)[channel] - p.at(i, last)[channel])});
    }
    EXPECT_LE(across, inside + 8) << "channel " << channel;
    int low = 255, high = 0;
    for (int y = 0; y < p.height(); ++y)
      for (int x = 0; x < p.width(); ++x) {
        low = std::min<int>(low, p.at(x, y)[channel]);
        high = std::max<int>(high, p.at(x, y)[channel]);
      }
    EXPECT_LT(low, 80) << "channel " << channel;
    EXPECT_GT(high, 175) << "channel " << channel;
  }
}

} // namespace
