#include "engine/render/PicturePainter.h"

#include <algorithm>

namespace engine {

namespace {

Pixels missing(glm::ivec2 size) {
  Pixels p(size.x, size.y);
  for (int y = 0; y < p.height(); ++y)
    for (int x = 0; x < p.width(); ++x)
      p.at(x, y) = ((x / 8 + y / 8) % 2) ? Rgba8(255, 0, 255, 255) : Rgba8(0, 0, 0, 255);
  return p;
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
    const glm::vec4 to = colours.empty() ? glm::vec4(1.0f) : colours.back();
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
        const auto stripe = static_cast<std::size_t>((source.down ? y : x) / width) % n;
        p.at(x, y) = toRgba8(colours.empty() ? glm::vec4(1.0f) : colours[stripe]);
      }
    return p;
  }
  case ImageSource::Kind::File: {
    Pixels p = readPicture(source.file, error);
    return p.empty() ? missing(size) : p;
  }
  }
  return missing(size);
}

} // namespace engine
