/*
 * Measures how much of each pixel a set of polygons covers, and lays a flat or gradient colour on
 * a canvas by that measure. polygonCoverage walks the rows downwards with a list of the edges that
 * touch the current row, and turns the crossings on each sample line into spans for addSpan.
 * paintCoverage takes the finished cover, asks SvgPaint::at for the colour where it changes, and
 * blends. Cover and canvas must share the same width and row order.
 */
#include "engine/render/SvgRaster.h"

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr int kLines = 16; // sample lines across each pixel row

struct Edge {
  glm::vec2 top, bottom; // top.y < bottom.y
  int winding = 1;       // +1 going down, -1 going up
};

struct Crossing {
  float x;
  int winding;
};

// Adds `weight` times the covered part of [from, to) to the row's pixels.
void addSpan(float* row, int width, float from, float to, float weight) {
  // Example: a span from 1.25 to 3.5 gives pixel 1 0.75 of the weight, pixel 2 all of it and pixel
  // 3 half.
  from = std::clamp(from, 0.0f, static_cast<float>(width));
  to = std::clamp(to, 0.0f, static_cast<float>(width));
  if (to <= from) return;
  const int first = static_cast<int>(from);
  // A span reaching the right border has `to` equal to the width, one past the last pixel, hence
  // the limit.
  const int last = std::min(static_cast<int>(to), width - 1);
  if (first == last || first >= width) {
    if (first < width) row[first] += (to - from) * weight;
    return;
  }
  row[first] += (static_cast<float>(first + 1) - from) * weight;
  for (int x = first + 1; x < last; ++x)
    row[x] += weight;
  row[last] += (to - static_cast<float>(last)) * weight;
}

} // namespace

std::vector<float> polygonCoverage(std::span<const SvgPolygon> polygons, SvgFillRule rule,
                                   int width, int height) {
  std::vector<float> coverage(static_cast<std::size_t>(std::max(width, 0)) *
                                  static_cast<std::size_t>(std::max(height, 0)),
                              0.0f);
  if (width <= 0 || height <= 0) return coverage;
  std::vector<Edge> edges;
  for (const SvgPolygon& polygon : polygons)
    for (std::size_t i = 0; i < polygon.size(); ++i) {
      const glm::vec2 a = polygon[i], b = polygon[(i + 1) % polygon.size()];
      // Level edges never cross a sample line and would divide by zero below; edges with a
      // non-finite end are dropped too.
      if (a.y == b.y || !std::isfinite(a.x + a.y + b.x + b.y)) continue;
      edges.push_back(a.y < b.y ? Edge{a, b, 1} : Edge{b, a, -1});
    }
  // Sorted by top, so `next` passes over the edges once for the whole picture. `active` points
  // into this vector, which must not grow from here on.
  std::sort(edges.begin(), edges.end(),
            [](const Edge& l, const Edge& r) { return l.top.y < r.top.y; });
  std::vector<const Edge*> active;
  std::vector<Crossing> crossings;
  std::size_t next = 0;
  const float weight = 1.0f / kLines;
  for (int y = 0; y < height; ++y) {
    const float rowTop = static_cast<float>(y), rowBottom = rowTop + 1.0f;
    std::erase_if(active, [rowTop](const Edge* e) { return e->bottom.y <= rowTop; });
    for (; next < edges.size() && edges[next].top.y < rowBottom; ++next)
      if (edges[next].bottom.y > rowTop) active.push_back(&edges[next]);
    // Nothing on this row: stop when no edges are left, otherwise go on to the next row.
    if (active.empty()) {
      if (next >= edges.size()) break;
      continue;
    }
    float* row = coverage.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
    for (int line = 0; line < kLines; ++line) {
      const float sy = rowTop + (static_cast<float>(line) + 0.5f) / kLines;
      crossings.clear();
      // The top counts and the bottom does not, so a corner joining two edges is crossed once and
      // crossings keep pairing up.
      for (const Edge* e : active)
        if (e->top.y <= sy && sy < e->bottom.y) {
          const float t = (sy - e->top.y) / (e->bottom.y - e->top.y);
          crossings.push_back({e->top.x + t * (e->bottom.x - e->top.x), e->winding});
        }
      std::sort(crossings.begin(), crossings.end(),
                [](const Crossing& l, const Crossing& r) { return l.x < r.x; });
      // Example: like-wound squares from 2 to 6 and 4 to 8 run 1, 2, 1 under NonZero, filling 2 to
      // 8; EvenOdd counts 1, 2, 3 and leaves 4 to 6 empty.
      int winding = 0;
      for (std::size_t i = 0; i + 1 < crossings.size(); ++i) {
        winding += rule == SvgFillRule::NonZero ? crossings[i].winding : 1;
        const bool inside = rule == SvgFillRule::NonZero ? winding != 0 : (winding % 2) != 0;
        if (inside) addSpan(row, width, crossings[i].x, crossings[i + 1].x, weight);
      }
    }
  }
  // Rounding in the sums may pass 1 by a little.
  for (float& c : coverage)
    c = std::min(c, 1.0f);
  return coverage;
}

glm::vec4 SvgPaint::at(glm::vec2 pixel) const {
  if (stops.empty()) return glm::vec4(0.0f);
  // The pixel is projected onto the line: from x 0 to 100, a pixel at x 25 has t 0.25. A line
  // without length gives t 0, the first stop. Stops must be in rising order of offset.
  const glm::vec2 along = to - from;
  const float length2 = glm::dot(along, along);
  const float t =
      length2 > 1e-9f ? std::clamp(glm::dot(pixel - from, along) / length2, 0.0f, 1.0f) : 0.0f;
  if (t <= stops.front().offset) return stops.front().colour;
  for (std::size_t i = 1; i < stops.size(); ++i)
    if (t <= stops[i].offset) {
      const float span = stops[i].offset - stops[i - 1].offset;
      const float f = span > 1e-6f ? (t - stops[i - 1].offset) / span : 1.0f;
      return glm::mix(stops[i - 1].colour, stops[i].colour, f);
    }
  return stops.back().colour;
}

void paintCoverage(std::vector<glm::vec4>& canvas, int width, const std::vector<float>& coverage,
                   const SvgPaint& paint, float opacity) {
  if (width <= 0) return;
  const bool flat = paint.stops.size() < 2;
  const glm::vec4 solid = paint.stops.empty() ? glm::vec4(0.0f) : paint.stops.front().colour;
  for (std::size_t i = 0; i < coverage.size() && i < canvas.size(); ++i) {
    if (coverage[i] <= 0.0f) continue;
    const glm::vec2 pixel(static_cast<float>(i % static_cast<std::size_t>(width)) + 0.5f,
                          static_cast<float>(i / static_cast<std::size_t>(width)) + 0.5f);
    const glm::vec4 c = flat ? solid : paint.at(pixel);
    const float a = c.a * opacity * coverage[i];
    // Premultiplied "over": half-transparent red on opaque white gives (1, 0.5, 0.5, 1).
    canvas[i] = glm::vec4(glm::vec3(c) * a, a) + canvas[i] * (1.0f - a);
  }
}

} // namespace engine
