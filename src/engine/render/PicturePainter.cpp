/*
 * Turns a description of a picture into pixels: paintPicture picks a painter by the source's kind,
 * and the helpers above it compute each pixel from its coordinates alone, so the same source gives
 * the same picture. Layered pictures call paintPicture again for each layer and blend the results
 * in order. Kinds that read a file or draw an outline can fail; a checkerboard then stands in, so
 * the caller still gets a picture along with the error text. Colours left out of the source fall
 * back to defaults chosen by each kind.
 */
#include "engine/render/PicturePainter.h"

#include "engine/render/ShapePainter.h"
#include "engine/render/SvgPicture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

namespace {

// Squares of 8 pixels, alternating because the parity of x / 8 + y / 8 flips at every square's
// edge.
Pixels missing(glm::ivec2 size) {
  Pixels p(size.x, size.y);
  for (int y = 0; y < p.height(); ++y)
    for (int x = 0; x < p.width(); ++x)
      p.at(x, y) = ((x / 8 + y / 8) % 2) ? Rgba8(255, 0, 255, 255) : Rgba8(0, 0, 0, 255);
  return p;
}

// A hash of a lattice point, 0 to 1.
float lattice(int x, int y, std::uint32_t seed) {
  // Unsigned arithmetic, so that the products wrap round; the same overflow in int would be
  // undefined.
  std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u +
                    static_cast<std::uint32_t>(y) * 668265263u + seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  // A float holds 24-bit whole numbers exactly, so keeping the low 24 bits lets the result reach
  // both 0 and 1 without rounding past them.
  return static_cast<float>(h & 0xffffffu) / static_cast<float>(0xffffffu);
}

// Smooth value noise that wraps round a period of `cells` lattice cells, so a texture of it
// repeats without seams.
float valueNoise(float x, float y, glm::ivec2 cells, std::uint32_t seed) {
  // Floor rather than a plain cast, which rounds toward zero: the fractions below stay within 0 to
  // 1 for negative coordinates too.
  const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  const float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
  auto at = [&](int i, int j) {
    // The remainder of a negative number is negative in C++, hence the second one: with 4 cells,
    // -1 becomes 3 and 4 becomes 0, which joins the last cell to the first.
    return lattice(((i % cells.x) + cells.x) % cells.x, ((j % cells.y) + cells.y) % cells.y, seed);
  };
  // Eases the fraction so that the slope is zero at lattice points and no creases show along cell
  // edges: 0.25 becomes about 0.156, and 0.5 stays.
  const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
  const float top = glm::mix(at(x0, y0), at(x0 + 1, y0), sx);
  const float bottom = glm::mix(at(x0, y0 + 1), at(x0 + 1, y0 + 1), sx);
  return glm::mix(top, bottom, sy);
}

void paintNoise(Pixels& p, const ImageSource& source) {
  const glm::vec4 a = source.colours.size() > 0 ? source.colours[0] : glm::vec4(0.0f);
  const glm::vec4 b = source.colours.size() > 1 ? source.colours[1] : glm::vec4(1.0f);
  // Two octaves: blobs of the given scale, and grain half that size.
  for (int y = 0; y < p.height(); ++y)
    for (int x = 0; x < p.width(); ++x) {
      float sum = 0, weight = 0, amplitude = 1;
      float scale = source.noiseScale;
      for (int octave = 0; octave < 3; ++octave) {
        // A whole number of cells must fit the picture or the noise would not repeat at its edges,
        // so the scale gives way: 100 pixels at scale 30 give 3 cells of 33.3 pixels.
        const glm::ivec2 cells =
            glm::max(glm::ivec2(glm::round(glm::vec2(p.size()) / scale)), glm::ivec2(1));
        const glm::vec2 step = glm::vec2(p.size()) / glm::vec2(cells);
        // Each octave shifts the seed, so that the finer noise is not a shrunken copy of the
        // coarser.
        sum +=
            amplitude * valueNoise(static_cast<float>(x) / step.x, static_cast<float>(y) / step.y,
                                   cells, source.seed + static_cast<std::uint32_t>(octave) * 101u);
        weight += amplitude;
        amplitude *= 0.5f;
        scale = std::max(scale * 0.5f, 1.0f);
      }
      // The weights 1, 0.5 and 0.25 add up to 1.75; dividing by that sum brings the noise back to
      // 0 to 1 for the mix.
      p.at(x, y) = toRgba8(glm::mix(a, b, sum / weight));
    }
}

void paintBricks(Pixels& p, const ImageSource& source) {
  const glm::vec4 brick = source.colours.size() > 0 ? source.colours[0] : glm::vec4(1.0f);
  const glm::vec4 mortar = source.colours.size() > 1 ? source.colours[1] : glm::vec4(0.8f);
  const glm::ivec2 size = glm::max(source.brickSize, glm::ivec2(1));
  const int m = source.mortarWidth;
  for (int y = 0; y < p.height(); ++y) {
    const int row = y / size.y;
    // Odd rows move by half a brick, so that upright joints do not line up: 8 pixels for bricks 16
    // wide.
    const int shift = (row % 2) * size.x / 2;
    for (int x = 0; x < p.width(); ++x) {
      const int bx = (x + shift) % size.x, by = y % size.y;
      // The mortar is taken from the left and top of each brick's cell, so brickSize includes it,
      // and a width of 0 draws none.
      const bool isMortar = bx < m || by < m;
      // Each brick a shade lighter or darker than the next.
      const float shade = 0.9f + 0.2f * lattice((x + shift) / size.x, row, 7u);
      p.at(x, y) = toRgba8(isMortar ? mortar : glm::vec4(glm::vec3(brick) * shade, brick.a));
    }
  }
}

void paintDisc(Pixels& p, glm::vec4 colour) {
  const glm::vec2 centre = glm::vec2(p.size()) * 0.5f;
  const float radius = 0.5f * static_cast<float>(std::min(p.width(), p.height()));
  for (int y = 0; y < p.height(); ++y)
    for (int x = 0; x < p.width(); ++x) {
      const float d = glm::length(glm::vec2(x + 0.5f, y + 0.5f) - centre);
      // A pixel of soft edge, so the rim is smooth.
      const float cover = std::clamp(radius - d + 0.5f, 0.0f, 1.0f);
      // Only alpha fades at the rim, as colours are straight: with radius 16, a pixel centre at
      // distance 16 gets half the alpha, and one at 16.5 gets none.
      p.at(x, y) = toRgba8(glm::vec4(glm::vec3(colour), colour.a * cover));
    }
}

// Rows of dots spread over the picture, each a round lamp lit or unlit on a black cell.
void paintDots(Pixels& p, const ImageSource& source) {
  const glm::vec4 on = source.colours.size() > 0 ? source.colours[0] : glm::vec4(1.0f);
  const glm::vec4 off = source.colours.size() > 1 ? source.colours[1] : glm::vec4(0.0f);
  // Starts at 1 so that a source without rows still has a cell to divide by; it is drawn as one
  // unlit lamp.
  std::size_t columns = 1;
  for (const auto& row : source.dotRows)
    columns = std::max(columns, row.size());
  const glm::vec2 cell(static_cast<float>(p.width()) / static_cast<float>(columns),
                       static_cast<float>(p.height()) /
                           static_cast<float>(std::max<std::size_t>(source.dotRows.size(), 1)));
  // Less than half the cell, which leaves black between lamps: cells of 10 pixels get a radius of
  // 4.2 and gaps of 1.6.
  const float radius = 0.42f * std::min(cell.x, cell.y);
  for (int y = 0; y < p.height(); ++y)
    for (int x = 0; x < p.width(); ++x) {
      const glm::vec2 at(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
      const auto row = static_cast<std::size_t>(at.y / cell.y);
      const auto column = static_cast<std::size_t>(at.x / cell.x);
      // Rows may differ in length: the cells past a short row's end are unlit lamps.
      const bool lit = row < source.dotRows.size() && column < source.dotRows[row].size() &&
                       source.dotRows[row][column] == '#';
      const glm::vec2 centre((static_cast<float>(column) + 0.5f) * cell.x,
                             (static_cast<float>(row) + 0.5f) * cell.y);
      const float cover = std::clamp(radius - glm::length(at - centre) + 0.5f, 0.0f, 1.0f);
      // Alpha is mixed as well, so the default unlit colour, which is fully transparent, makes
      // clear holes in the black.
      p.at(x, y) = toRgba8(glm::mix(glm::vec4(0.02f, 0.02f, 0.02f, 1.0f), lit ? on : off, cover));
    }
}

// Paints `layer` over the rectangle at `at` of `extent` pixels of `into`, straight alpha over
// (a picture file of another size is stretched to the rectangle).
void composite(Pixels& into, const Pixels& layer, glm::ivec2 at, glm::ivec2 extent) {
  if (layer.empty()) return;
  for (int y = 0; y < extent.y; ++y)
    for (int x = 0; x < extent.x; ++x) {
      const int tx = at.x + x, ty = at.y + y;
      if (tx < 0 || ty < 0 || tx >= into.width() || ty >= into.height()) continue;
      // Takes the nearest pixel, rounding down: a layer 64 wide drawn 32 wide reads pixel 20 for x
      // = 10, and 62 for the last, so the index stays inside the layer.
      const int sx = x * layer.width() / extent.x, sy = y * layer.height() / extent.y;
      const glm::vec4 src = glm::vec4(layer.at(sx, sy)) / 255.0f;
      const glm::vec4 dst = glm::vec4(into.at(tx, ty)) / 255.0f;
      const float alpha = src.a + dst.a * (1.0f - src.a);
      // Colours are weighted by their alpha and divided by the result's, since they are stored
      // straight. Where both are fully transparent there is nothing to divide by, and black is
      // stored.
      const glm::vec3 rgb =
          alpha > 0.0f ? (glm::vec3(src) * src.a + glm::vec3(dst) * dst.a * (1.0f - src.a)) / alpha
                       : glm::vec3(0.0f);
      into.at(tx, ty) = toRgba8(glm::vec4(rgb, alpha));
    }
}

} // namespace

Pixels paintPicture(const ImageSource& source, std::string& error) {
  const glm::ivec2 size = glm::max(source.size, glm::ivec2(1));
  const auto& colours = source.colours;
  switch (source.kind) {
  case ImageSource::Kind::Colour:
    return Pixels(size.x, size.y, toRgba8(colours.empty() ? glm::vec4(1.0f) : colours.front()));
  case ImageSource::Kind::Gradient: {
    Pixels p(size.x, size.y);
    const glm::vec4 from = colours.empty() ? glm::vec4(1.0f) : colours.front();
    // Just the first and last colours count; those between are not used.
    const glm::vec4 to = colours.empty() ? glm::vec4(1.0f) : colours.back();
    // One less than the side, so that the last pixel gets exactly the end colour: 5 pixels give 0,
    // 0.25, 0.5, 0.75 and 1. At least 1, as a side of one pixel would divide by zero.
    const int steps = std::max((source.down ? size.y : size.x) - 1, 1);
    for (int y = 0; y < size.y; ++y)
      for (int x = 0; x < size.x; ++x) {
        const float t = static_cast<float>(source.down ? y : x) / static_cast<float>(steps);
        p.at(x, y) = toRgba8(glm::mix(from, to, t));
      }
    return p;
  }
  case ImageSource::Kind::Stripes: {
    Pixels p(size.x, size.y);
    const int width = std::max(source.stripeWidth, 1);
    const std::size_t n = std::max<std::size_t>(colours.size(), 1);
    for (int y = 0; y < size.y; ++y)
      for (int x = 0; x < size.x; ++x) {
        // The colours repeat in turn: with stripes 4 wide and three colours, pixel 13 lies in
        // stripe 3 and takes the first colour again.
        const auto stripe = static_cast<std::size_t>((source.down ? y : x) / width) % n;
        p.at(x, y) = toRgba8(colours.empty() ? glm::vec4(1.0f) : colours[stripe]);
      }
    return p;
  }
  case ImageSource::Kind::Noise: {
    Pixels p(size.x, size.y);
    paintNoise(p, source);
    return p;
  }
  case ImageSource::Kind::Bricks: {
    Pixels p(size.x, size.y);
    paintBricks(p, source);
    return p;
  }
  case ImageSource::Kind::Disc: {
    Pixels p(size.x, size.y);
    paintDisc(p, colours.empty() ? glm::vec4(1.0f) : colours.front());
    return p;
  }
  case ImageSource::Kind::Dots: {
    Pixels p(size.x, size.y);
    paintDots(p, source);
    return p;
  }
  case ImageSource::Kind::Layers: {
    Pixels p(size.x, size.y);
    for (const ImageLayer& layer : source.layers) {
      const glm::vec2 full(size);
      const glm::ivec2 at(glm::round(glm::vec2(layer.rect.x, layer.rect.y) * full));
      // Rounds the far edge rather than the width, so that adjoining layers meet: in 10 pixels, a
      // layer from 0.26 to 0.52 covers pixels 3 and 4, and its neighbour starts at 5.
      const glm::ivec2 end(
          glm::round(glm::vec2(layer.rect.x + layer.rect.z, layer.rect.y + layer.rect.w) * full));
      const glm::ivec2 extent = end - at;
      if (extent.x <= 0 || extent.y <= 0) continue;
      // A copy, because the layer's own size is replaced by that of its rectangle.
      ImageSource part = layer.picture;
      part.size = glm::min(extent, glm::ivec2(ImageSource::kMaxSide));
      std::string partError;
      composite(p, paintPicture(part, partError), at, part.size);
      // The first layer's error is kept and painting goes on, so one bad layer does not lose the
      // others.
      if (error.empty()) error = partError;
    }
    return p;
  }
  case ImageSource::Kind::File: {
    // The file's picture keeps its own size; the size asked for serves just the checkerboard.
    Pixels p = readPicture(source.file, error);
    return p.empty() ? missing(size) : p;
  }
  case ImageSource::Kind::Svg: {
    Pixels p = paintSvgFile(source.file, size.x, size.y, error);
    return p.empty() ? missing(size) : p;
  }
  case ImageSource::Kind::Polygon:
  case ImageSource::Kind::Star:
  case ImageSource::Kind::Crescent: {
    Pixels p(size.x, size.y);
    return paintShape(p, source, error) ? p : missing(size);
  }
  }
  // Reached only by a kind that matches no case, as each case returns.
  return missing(size);
}

} // namespace engine
