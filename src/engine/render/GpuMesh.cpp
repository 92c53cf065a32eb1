/*
 * Puts a mesh into GPU buffers once and then draws many copies of it in one call. The constructor
 * records locations 0 to 4 less the instance part, that is 0 to 2, in the vertex array;
 * drawInstances points 3 to 7 at the shared instance buffer before drawing. The numbers must match
 * the order of kMeshAttributes.
 */
#include "engine/render/GpuMesh.h"

namespace engine {

GpuMesh::GpuMesh(const MeshData& data)
    : indexCount_(data.indices.size()), centre_(data.centre()), radius_(data.radius()) {
  vertices_.upload(data.vertices.data(), data.vertices.size() * sizeof(MeshVertex));
  constexpr auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
  layout_.attribute(vertices_, 0, 3, GL_FLOAT, false, stride, offsetof(MeshVertex, position));
  layout_.attribute(vertices_, 1, 3, GL_FLOAT, false, stride, offsetof(MeshVertex, normal));
  layout_.attribute(vertices_, 2, 2, GL_FLOAT, false, stride, offsetof(MeshVertex, uv));
  // The vertex array is still bound from the calls above, so it records this index buffer.
  // Unbinding first would leave the draw without indices.
  indices_.upload(data.indices.data(), data.indices.size() * sizeof(std::uint32_t));
  VertexArray::unbind();
}

void GpuMesh::drawInstances(const GlBuffer& instances, std::size_t first, std::size_t count) const {
  if (count == 0 || indexCount_ == 0) return;
  layout_.bind();
  // ES 3.0 has no base instance: the instance attributes point at this draw's first one.
  constexpr auto stride = static_cast<GLsizei>(sizeof(MeshInstance));
  // Five vec4 make 80 bytes per instance, so first = 3 starts at byte 240. The divisor of 1 below
  // advances these attributes once per instance.
  const std::size_t base = first * sizeof(MeshInstance);
  layout_.attribute(instances, 3, 4, GL_FLOAT, false, stride, base + offsetof(MeshInstance, row0),
                    1);
  layout_.attribute(instances, 4, 4, GL_FLOAT, false, stride, base + offsetof(MeshInstance, row1),
                    1);
  layout_.attribute(instances, 5, 4, GL_FLOAT, false, stride, base + offsetof(MeshInstance, row2),
                    1);
  layout_.attribute(instances, 6, 4, GL_FLOAT, false, stride, base + offsetof(MeshInstance, colour),
                    1);
  layout_.attribute(instances, 7, 4, GL_FLOAT, false, stride, base + offsetof(MeshInstance, scale),
                    1);
  glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(indexCount_), GL_UNSIGNED_INT, nullptr,
                          static_cast<GLsizei>(count));
  VertexArray::unbind();
}

} // namespace engine
