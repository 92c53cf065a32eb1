#pragma once
// Terrain of the offroad tracks: a grid of heights centred on the object's position, the
// columns running along the object's x, the rows along its z. Sizes and heights are metres
// (the object's scale does not apply; its rotation does). The grid is read when physics first
// sees the object.

#include "engine/scenes/SceneBudget.h"

#include "platform/Component.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace engine {

class HeightField final : public Component, public SceneCost {
public:
  void addTo(SceneBudget& budget) const override {
    budget.heightCells += static_cast<std::uint64_t>(std::max(rows, 2)) *
                          static_cast<std::uint64_t>(std::max(cols, 2));
  }

  // Extent along x and z.
  float sizeX = 256.0f;
  float sizeZ = 256.0f;
  // Samples along z and along x (2 to kMaxSamples each).
  static constexpr int kMaxSamples = 2049;
  int rows = 65;
  int cols = 65;
  // Metres per unit of a sample.
  float heightScale = 10.0f;
  // rows * cols samples, row by row from -z to +z, each from -x to +x. Empty: generated from the
  // noise below.
  std::vector<float> heights;

  // Generated terrain: fractal value noise with samples from 0 to 1.
  std::uint32_t seed = 1;
  int octaves = 4;
  // Metres across the coarsest bumps.
  float featureSize = 32.0f;
  // Share of the amplitude each finer octave keeps.
  float roughness = 0.5f;
};

} // namespace engine
