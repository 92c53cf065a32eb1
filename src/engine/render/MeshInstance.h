#pragma once
// One drawn copy of a mesh, as the instance buffer holds it: plain data, which the renderer's
// front end fills and its back end uploads.

#include <glm/vec4.hpp>

namespace engine {

// One drawn copy of a mesh: the rows of its 3x4 world transform, its colour (straight RGBA)
// and the scale inside the transform (normals and tiled textures need it).
struct MeshInstance {
  glm::vec4 row0{1, 0, 0, 0};
  glm::vec4 row1{0, 1, 0, 0};
  glm::vec4 row2{0, 0, 1, 0};
  glm::vec4 colour{1.0f};
  glm::vec4 scale{1.0f};
};

} // namespace engine
