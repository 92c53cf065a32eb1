/*
 * Builds a grid of heights from given samples or from layered noise, then answers height queries
 * by interpolating inside one triangle of a cell. The constructor fills samples_ and finds the
 * lowest and highest value; heightAt only reads them. Noise is sampled in metres from the grid's
 * low corner, so the same seed and settings give the same terrain.
 */
#include "engine/physics/HeightFieldGrid.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

namespace {

// A reproducible value in 0..1 for a lattice point.
float latticeValue(std::uint32_t seed, std::int32_t x, std::int32_t z) {
  // Unsigned arithmetic wraps on overflow, which the mixing relies on; negative lattice
  // coordinates are converted to unsigned first.
  std::uint32_t h = seed * 0x9E3779B9u;
  h ^= static_cast<std::uint32_t>(x) * 0x85EBCA6Bu;
  h = (h ^ (h >> 13)) * 0xC2B2AE35u;
  h ^= static_cast<std::uint32_t>(z) * 0x27D4EB2Fu;
  h = (h ^ (h >> 16)) * 0x85EBCA6Bu;
  h ^= h >> 13;
  // Only 24 bits are kept because a float holds such integers exactly; the result includes both 0
  // and 1.
  return static_cast<float>(h & 0xFFFFFFu) / static_cast<float>(0xFFFFFFu);
}

// Eases 0 to 1 with zero slope at both ends, so cells join without creases; 0.25 becomes 0.0625 *
// 2.5 = 0.156.
float smooth(float t) {
  return t * t * (3.0f - 2.0f * t);
}

float valueNoise(std::uint32_t seed, float x, float z) {
  const float fx = std::floor(x), fz = std::floor(z);
  const auto ix = static_cast<std::int32_t>(fx), iz = static_cast<std::int32_t>(fz);
  const float u = smooth(x - fx), v = smooth(z - fz);
  const float a = latticeValue(seed, ix, iz), b = latticeValue(seed, ix + 1, iz);
  const float c = latticeValue(seed, ix, iz + 1), d = latticeValue(seed, ix + 1, iz + 1);
  return (a + (b - a) * u) + ((c + (d - c) * u) - (a + (b - a) * u)) * v;
}

float fractalNoise(const HeightField& f, float x, float z) {
  const int octaves = std::max(1, f.octaves);
  float frequency = 1.0f / std::max(f.featureSize, 1e-3f);
  float amplitude = 1.0f, total = 0.0f, sum = 0.0f;
  for (int o = 0; o < octaves; ++o) {
    // Each octave draws from its own lattice so the octaves do not line up.
    sum += amplitude *
           valueNoise(f.seed + static_cast<std::uint32_t>(o) * 7919u, x * frequency, z * frequency);
    total += amplitude;
    amplitude *= f.roughness;
    frequency *= 2.0f;
  }
  // Dividing by the summed amplitudes keeps the result in 0 to 1 for a roughness of zero or more:
  // four octaves at 0.5 sum to 1.875.
  return total > 0.0f ? sum / total : 0.0f;
}

} // namespace

// At least two rows and columns and a positive size keep the cell sizes below from dividing by
// zero.
HeightFieldGrid::HeightFieldGrid(const HeightField& field)
    : rows_(std::max(2, field.rows)), cols_(std::max(2, field.cols)),
      sizeX_(std::max(field.sizeX, 1e-3f)), sizeZ_(std::max(field.sizeZ, 1e-3f)) {
  const std::size_t count = static_cast<std::size_t>(rows_) * static_cast<std::size_t>(cols_);
  samples_.resize(count, 0.0f);
  const float cellX = sizeX_ / static_cast<float>(cols_ - 1);
  const float cellZ = sizeZ_ / static_cast<float>(rows_ - 1);
  for (int r = 0; r < rows_; ++r)
    for (int c = 0; c < cols_; ++c) {
      const std::size_t i = static_cast<std::size_t>(r) * static_cast<std::size_t>(cols_) +
                            static_cast<std::size_t>(c);
      float unit = 0.0f;
      if (field.heights.empty())
        unit = fractalNoise(field, static_cast<float>(c) * cellX, static_cast<float>(r) * cellZ);
      else if (i < field.heights.size() && std::isfinite(field.heights[i]))
        unit = field.heights[i];
      samples_[i] = unit * field.heightScale;
    }
  const auto [lo, hi] = std::minmax_element(samples_.begin(), samples_.end());
  minHeight_ = *lo;
  maxHeight_ = *hi;
}

float HeightFieldGrid::heightAt(float x, float z) const {
  const float cellX = sizeX_ / static_cast<float>(cols_ - 1);
  const float cellZ = sizeZ_ / static_cast<float>(rows_ - 1);
  const float gx = std::clamp((x + sizeX_ * 0.5f) / cellX, 0.0f, static_cast<float>(cols_ - 1));
  const float gz = std::clamp((z + sizeZ_ * 0.5f) / cellZ, 0.0f, static_cast<float>(rows_ - 1));
  // The last sample belongs to the cell before it: with 65 columns over 256 m, x = 128 gives gx =
  // 64, c = 63 and u = 1.
  const int c = std::min(static_cast<int>(gx), cols_ - 2);
  const int r = std::min(static_cast<int>(gz), rows_ - 2);
  const float u = gx - static_cast<float>(c), v = gz - static_cast<float>(r);
  const float h00 = sample(r, c), h10 = sample(r, c + 1);
  const float h01 = sample(r + 1, c), h11 = sample(r + 1, c + 1);
  // The near triangle is measured from h00, the far one from h11; on the diagonal u + v = 1 both
  // give the same height.
  if (u + v <= 1.0f) return h00 + u * (h10 - h00) + v * (h01 - h00);
  return h11 + (1.0f - u) * (h01 - h11) + (1.0f - v) * (h10 - h11);
}

} // namespace engine
