#pragma once
// Anti-aliased coverage of polygons on a pixel grid, for the SVG painter: each pixel row is
// sampled on 16 lines across its height, and on each line the covered spans are measured
// exactly across, so an edge's pixels get the fraction of them that is inside. Polygons are
// closed (the last point joins the first); overlapping ones are united by the fill rule.

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <span>
#include <vector>

namespace engine {

using SvgPolygon = std::vector<glm::vec2>;

enum class SvgFillRule { NonZero, EvenOdd };

// The fraction 0 to 1 of each pixel of a `width` x `height` grid that the polygons (in
// pixels, origin top-left) cover, row by row.
std::vector<float> polygonCoverage(std::span<const SvgPolygon> polygons, SvgFillRule rule,
                                   int width, int height);

// A colour that may change along a line (a linear gradient): `stops` are offsets 0 to 1 with
// straight RGBA colours between `from` and `to` (pixels); one stop, or from == to, is flat.
struct SvgPaint {
  struct Stop {
    float offset = 0.0f;
    glm::vec4 colour{0.0f, 0.0f, 0.0f, 1.0f};
  };
  std::vector<Stop> stops{Stop{}};
  glm::vec2 from{0.0f}, to{0.0f};

  glm::vec4 at(glm::vec2 pixel) const;
};

// Paints `paint` over `canvas` (premultiplied RGBA, row by row) where `coverage` says, times
// `opacity`.
void paintCoverage(std::vector<glm::vec4>& canvas, int width, const std::vector<float>& coverage,
                   const SvgPaint& paint, float opacity);

} // namespace engine
