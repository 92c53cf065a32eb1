/*
 * Turns a checked polygon, star or crescent into pixels of one colour whose alpha carries the soft
 * edge. paintShape is the way in: it picks the colour, refuses figures out of range before a pixel
 * is written, then hands over to a filler. Polygon and star both become an outline in pixels and
 * share fillOutline, which counts samples inside it. The crescent has no outline: its cover comes
 * from distances to two circles. Pixels are overwritten, not blended, so the picture has to start
 * out transparent.
 */
#include "engine/render/ShapePainter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

// Samples across a pixel each way: a polygon's edge shades over 16 steps.
constexpr int kSamples = 4;

// Whether `at` lies inside the outline (even-odd, so either winding fills).
bool inside(const std::vector<glm::vec2>& outline, glm::vec2 at) {
  // A ray to the right of `at` flips the answer at each edge it crosses. Comparing both ends with
  // the same `>` counts a corner shared by two edges once, and never lets a level edge through to
  // the division by b.y - a.y.
  bool in = false;
  for (std::size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++) {
    const glm::vec2 a = outline[i], b = outline[j];
    if ((a.y > at.y) != (b.y > at.y) && at.x < a.x + (at.y - a.y) * (b.x - a.x) / (b.y - a.y))
      in = !in;
  }
  return in;
}

// The outline in pixels, filled with `colour` where it covers, each pixel's share of cover
// from its samples.
void fillOutline(Pixels& p, const std::vector<glm::vec2>& outline, glm::vec4 colour) {
  // The outline must not be empty, because front() is read first; paintShape's checks ensure at
  // least three corners.
  glm::vec2 low = outline.front(), high = low;
  for (auto c : outline) {
    low = glm::min(low, c);
    high = glm::max(high, c);
  }
  // The outline's bounds are cut to the picture, since corners may lie outside it. An outline
  // wholly off one side leaves an empty range and paints nothing.
  const int x0 = std::max(static_cast<int>(std::floor(low.x)), 0);
  const int y0 = std::max(static_cast<int>(std::floor(low.y)), 0);
  const int x1 = std::min(static_cast<int>(std::ceil(high.x)), p.width() - 1);
  const int y1 = std::min(static_cast<int>(std::ceil(high.y)), p.height() - 1);
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      int hits = 0;
      for (int sy = 0; sy < kSamples; ++sy)
        for (int sx = 0; sx < kSamples; ++sx)
          hits +=
              inside(outline, {static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / kSamples,
                               static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / kSamples})
                  ? 1
                  : 0;
      // The share of the 16 samples that hit scales alpha alone: 8 hits under a colour of alpha 1
      // give alpha 0.5.
      const float cover = static_cast<float>(hits) / (kSamples * kSamples);
      p.at(x, y) = toRgba8(glm::vec4(glm::vec3(colour), colour.a * cover));
    }
}

// Corners alternate between the full radius and the inner one, at even steps round the circle: 5
// points make 10 corners, 36 degrees apart.
std::vector<glm::vec2> starOutline(glm::vec2 centre, float radius, const PaintedShape& shape) {
  std::vector<glm::vec2> outline;
  const int corners = shape.points * 2;
  for (int k = 0; k < corners; ++k) {
    const float angle =
        std::numbers::pi_v<float> * static_cast<float>(k) / static_cast<float>(shape.points);
    const float r = k % 2 ? radius * shape.inner : radius;
    // The first point straight up (the picture's y grows downwards).
    outline.push_back(centre + r * glm::vec2(std::sin(angle), -std::cos(angle)));
  }
  return outline;
}

void paintCrescent(Pixels& p, const PaintedShape& shape, glm::vec4 colour) {
  const glm::vec2 centre = glm::vec2(p.size()) * 0.5f;
  const float radius = 0.5f * static_cast<float>(std::min(p.width(), p.height()));
  // The bite is a second circle moved sideways by a share of the radius: with radius 32, a shift
  // of 0.5 puts its centre 16 pixels to the right.
  const glm::vec2 biteCentre = centre + glm::vec2(shape.shift * radius, 0.0f);
  const float biteRadius = shape.bite * radius;
  for (int y = 0; y < p.height(); ++y)
    for (int x = 0; x < p.width(); ++x) {
      // Measured at the pixel's centre. With radius 32, a distance of 31.5 gives full cover, 32
      // gives half and 32.5 none.
      const glm::vec2 at(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
      // A pixel of soft edge on the disc's rim and on the bite's.
      const float disc = std::clamp(radius - glm::length(at - centre) + 0.5f, 0.0f, 1.0f);
      const float bite = std::clamp(biteRadius - glm::length(at - biteCentre) + 0.5f, 0.0f, 1.0f);
      p.at(x, y) = toRgba8(glm::vec4(glm::vec3(colour), colour.a * disc * (1.0f - bite)));
    }
}

// Also refuses NaN and infinity, which must not reach the casts to int in fillOutline.
bool fraction(float v, float low, float high) {
  return std::isfinite(v) && v >= low && v <= high;
}

} // namespace

bool paintShape(Pixels& into, const ImageSource& source, std::string& error) {
  const PaintedShape& shape = source.shape;
  // Only the first colour is used; a source without colours paints white.
  const glm::vec4 colour = source.colours.empty() ? glm::vec4(1.0f) : source.colours.front();
  switch (source.kind) {
  case ImageSource::Kind::Polygon: {
    const bool valid = shape.corners.size() >= 3 &&
                       shape.corners.size() <= PaintedShape::kMaxCorners &&
                       std::all_of(shape.corners.begin(), shape.corners.end(), [](glm::vec2 c) {
                         return fraction(c.x, -1.0f, 2.0f) && fraction(c.y, -1.0f, 2.0f);
                       });
    if (!valid) {
      // The limits stand here as text, so they must be changed together with the check above.
      error = "a polygon needs 3 to 64 corners, each inside -1 to 2 of the picture";
      return false;
    }
    // Corners are shares of the picture: (0.5, 0.5) on a 64 by 32 picture becomes (32, 16).
    std::vector<glm::vec2> outline;
    for (auto c : shape.corners)
      outline.push_back(c * glm::vec2(into.size()));
    fillOutline(into, outline, colour);
    return true;
  }
  case ImageSource::Kind::Star: {
    if (shape.points < 3 || shape.points > PaintedShape::kMaxStarPoints ||
        !fraction(shape.inner, 0.05f, 1.0f)) {
      error = "a star needs 3 to 64 points and an inner share from 0.05 to 1";
      return false;
    }
    const glm::vec2 centre = glm::vec2(into.size()) * 0.5f;
    const float radius = 0.5f * static_cast<float>(std::min(into.width(), into.height()));
    fillOutline(into, starOutline(centre, radius, shape), colour);
    return true;
  }
  case ImageSource::Kind::Crescent:
    if (!fraction(shape.bite, 0.1f, 1.0f) || !fraction(shape.shift, -1.0f, 1.0f)) {
      error = "a crescent needs a bite from 0.1 to 1 and a shift from -1 to 1";
      return false;
    }
    paintCrescent(into, shape, colour);
    return true;
  default:
    error = "not a painted shape";
    return false;
  }
}

} // namespace engine
