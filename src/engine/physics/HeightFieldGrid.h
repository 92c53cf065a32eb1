#pragma once
// The heights of a HeightField in metres, given or generated, and the ground height anywhere
// on it: the same two triangles per cell that the collision shape uses (split along the
// diagonal from the cell's high-x low-z corner to its low-x high-z corner).

#include "engine/physics/HeightField.h"

#include <vector>

namespace engine {

class HeightFieldGrid {
public:
  explicit HeightFieldGrid(const HeightField& field);

  int rows() const noexcept { return rows_; }
  int cols() const noexcept { return cols_; }
  float sizeX() const noexcept { return sizeX_; }
  float sizeZ() const noexcept { return sizeZ_; }
  float minHeight() const noexcept { return minHeight_; }
  float maxHeight() const noexcept { return maxHeight_; }
  // Metres above the object, row by row.
  const std::vector<float>& samples() const noexcept { return samples_; }
  float sample(int row, int col) const {
    return samples_[static_cast<std::size_t>(row) * static_cast<std::size_t>(cols_) +
                    static_cast<std::size_t>(col)];
  }
  // Ground height at a point of the object's x/z plane (clamped to the grid's edge).
  float heightAt(float x, float z) const;

private:
  int rows_;
  int cols_;
  float sizeX_;
  float sizeZ_;
  float minHeight_ = 0.0f;
  float maxHeight_ = 0.0f;
  std::vector<float> samples_;
};

} // namespace engine
