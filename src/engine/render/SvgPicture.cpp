/*
 * Paints an SVG text by passing it through three stages: the XML tree, the list of shapes in
 * pixels, and the cover of each shape laid on a float canvas. An empty picture means failure,
 * while a picture together with a message is only a warning, so callers must look at both.
 */
#include "engine/render/SvgPicture.h"

#include "engine/render/SvgShapes.h"
#include "engine/render/SvgXml.h"

#include <algorithm>
#include <fstream>
#include <glm/vec3.hpp>
#include <iterator>

namespace engine {

Pixels paintSvg(std::string_view text, int width, int height, std::string& error) {
  std::string why;
  const auto root = readXml(text, why);
  if (!root) {
    error = "not an SVG picture: " + why;
    return {};
  }
  const auto drawing = svgShapes(*root, width, height, why);
  if (!drawing) {
    error = "cannot draw the SVG picture: " + why;
    return {};
  }
  // Premultiplied and transparent at first; shapes are laid on in list order, so later ones cover
  // earlier ones.
  std::vector<glm::vec4> canvas(static_cast<std::size_t>(width) * static_cast<std::size_t>(height),
                                glm::vec4(0.0f));
  for (const SvgShape& shape : drawing->shapes)
    paintCoverage(canvas, width, polygonCoverage(shape.polygons, shape.rule, width, height),
                  shape.paint, shape.opacity);
  Pixels p(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      // Dividing by alpha undoes the premultiplying: red 0.25 at alpha 0.5 becomes 0.5. Alpha 0 is
      // kept out of the division.
      const glm::vec4 c = canvas[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                                 static_cast<std::size_t>(x)];
      // Straight alpha, as the other pictures are.
      p.at(x, y) = toRgba8(c.a > 0.0f ? glm::vec4(glm::vec3(c) / c.a, c.a) : glm::vec4(0.0f));
    }
  if (!drawing->skipped.empty()) {
    std::string names;
    for (const std::string& n : drawing->skipped)
      names += (names.empty() ? "<" : ", <") + n + ">";
    error = "skipped what the SVG painter does not draw: " + names;
  }
  return p;
}

Pixels paintSvgFile(const std::filesystem::path& file, int width, int height, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "cannot read " + file.generic_string();
    return {};
  }
  std::string text;
  // One byte more than the limit is asked for, so an oversized file shows itself without being
  // read whole.
  text.resize(kMaxSvgBytes + 1);
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<std::size_t>(in.gcount()));
  if (text.size() > kMaxSvgBytes) {
    error = file.filename().generic_string() + " is larger than 1 MB";
    return {};
  }
  std::string why;
  Pixels p = paintSvg(text, width, height, why);
  // Holds for failures and warnings alike; the picture returned tells them apart.
  if (!why.empty()) error = file.filename().generic_string() + ": " + why;
  return p;
}

} // namespace engine
