#pragma once
// A picture's place on the user interface's shared atlas (UiAtlas.h), without GL.

#include <glm/vec2.hpp>

#include <cstddef>

namespace engine {

struct AtlasPlace {
  std::size_t page = 0;
  glm::ivec2 at{0}; // the picture's top-left on its page, padding excluded
  glm::ivec2 size{0};
};

} // namespace engine
