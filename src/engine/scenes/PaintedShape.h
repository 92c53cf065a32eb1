#pragma once
// The shapes a picture can be, beside its colours and patterns: a polygon (a slanted band, a
// swoosh, a rhombus), a star and a crescent, so a livery's emblems are painted rather than
// drawn in a file.

#include <glm/glm.hpp>

#include <cstddef>
#include <vector>

namespace engine {

struct PaintedShape {
  static constexpr std::size_t kMaxCorners = 64;
  static constexpr int kMaxStarPoints = 64;
  // Kind::Polygon: its corners in fractions of the picture, x and y from the top-left, going
  // round once (either way).
  std::vector<glm::vec2> corners;
  // Kind::Star: its points, the inner corners' radius as a share of the points' radius; one
  // point straight up, the star as large as the picture's shorter side.
  int points = 5;
  float inner = 0.4f;
  // Kind::Crescent: a disc as large as the picture's shorter side less a bite out of it, the
  // bite's radius a share of the disc's and its centre shifted right (left when negative) by
  // a share of the disc's radius.
  float bite = 0.8f;
  float shift = 0.35f;
};

} // namespace engine
