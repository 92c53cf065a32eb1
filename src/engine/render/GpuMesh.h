#pragma once
// A mesh on the GPU for instanced drawing: its vertices and indices, and a vertex array that
// reads per-instance data (an affine transform, a colour, the scale) from the shared instance
// buffer at an offset chosen per draw.

#include "engine/render/GlObjects.h"
#include "engine/render/MeshData.h"
#include "engine/render/MeshInstance.h"

namespace engine {

// Attribute locations shared by the mesh layout and the scene shaders.
inline constexpr const char* kMeshAttributes[] = {"a_position", "a_normal", "a_uv",     "a_row0",
                                                  "a_row1",     "a_row2",   "a_colour", "a_scale"};

class GpuMesh {
public:
  explicit GpuMesh(const MeshData& data);
  // Draws `count` instances starting at instance `first` of `instances` (bound as an array
  // buffer); the scene shader must be in use.
  void drawInstances(const GlBuffer& instances, std::size_t first, std::size_t count) const;

  std::size_t triangles() const noexcept { return indexCount_ / 3; }
  glm::vec3 centre() const noexcept { return centre_; }
  float radius() const noexcept { return radius_; }

private:
  GlBuffer vertices_{GL_ARRAY_BUFFER};
  GlBuffer indices_{GL_ELEMENT_ARRAY_BUFFER};
  VertexArray layout_;
  std::size_t indexCount_ = 0;
  glm::vec3 centre_{0.0f};
  float radius_ = 0.0f;
};

} // namespace engine
