#pragma once
// Meshes in memory, made from the shapes scene data describes. The unit meshes (box, cylinder,
// cone, sphere, plane) span -0.5 to 0.5 and are scaled by the shape's size when drawn; the
// others (rounded box, extrusion, height field) are made at their size in metres, since
// scaling would bend their curves. Faces wind counter-clockwise seen from outside.

#include "engine/physics/HeightFieldGrid.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <span>
#include <vector>

namespace engine {

struct MeshVertex {
  glm::vec3 position{0.0f};
  glm::vec3 normal{0.0f, 1.0f, 0.0f};
  glm::vec2 uv{0.0f};
};

struct MeshData {
  std::vector<MeshVertex> vertices;
  std::vector<std::uint32_t> indices;

  std::size_t triangles() const noexcept { return indices.size() / 3; }
  // The centre of the vertices' bounding box and the radius of a sphere round it that holds
  // them all (for culling).
  glm::vec3 centre() const;
  float radius() const;
  // Adds a quad a-b-c-d (counter-clockwise seen from where the normal points).
  void quad(const MeshVertex& a, const MeshVertex& b, const MeshVertex& c, const MeshVertex& d);
};

MeshData unitBox();
// Divided into cells a side: light and fog are worked out at vertices, and the ground is large.
MeshData unitPlane(int cells = 1);
MeshData unitCylinder(int segments = 20);
MeshData unitCone(int segments = 20);
MeshData unitSphere(int segments = 16, int rings = 10);
// A leafy lump of a tree's crown or a bush: a sphere of few faces (a third of a sphere's at
// the same distance) whose surface swells and dips a little, so that a cluster of them reads
// as foliage rather than balls.
MeshData unitLump(int segments = 9, int rings = 6);
// Edges `size`, edges and corners rounded with `radius` (clamped to half the least edge).
MeshData roundedBox(glm::vec3 size, float radius, int steps = 2);
// One rounded box for every size: each vertex holds the inner corner it rounds (+-0.5 on each
// axis) as its position and the round's normal; roundedBoxPoint places it for a size and
// radius (the scene shader does the same, so all rounded boxes are one instanced mesh).
MeshData roundedBoxTemplate(int steps = 2);
glm::vec3 roundedBoxPoint(glm::vec3 corner, glm::vec3 normal, glm::vec3 size, float radius);
// The radius a rounded box of that size is drawn with.
float roundedBoxRadius(glm::vec3 size, float radius);
// The outline (z, y) going round once, extruded `width` across x, centred on x = 0; the caps
// at either side carry the texture stretched over the outline's extent (liveries), the rim
// the colour of its bottom-left corner.
MeshData extrusion(std::span<const glm::vec2> profile, float width);

// An extrusion's side outline turned counter-clockwise in the (z, y) plane, so that outward
// normals turn the same way everywhere, with the corner and size of its bounds (the frame a
// livery is painted in; never zero across).
struct SideOutline {
  std::vector<glm::vec2> points;
  glm::vec2 low{0.0f}, extent{1e-4f};
};
SideOutline counterClockwise(std::vector<glm::vec2> outline);
// The same with the edges where the sides meet the rim rounded with `radius` across the width
// (at most a third of the width or of the outline's least extent), and smooth normals where
// the outline bends by less than 40 degrees a point (RoundedMeshes.cpp).
MeshData roundedExtrusion(std::span<const glm::vec2> profile, float width, float radius);
// The profile (radius, y) turned round the y axis in `segments` steps; it runs with the
// outside on its right (up the outside of a cylinder), and is open: a tyre's cross-section
// from bead to bead, a rim's face.
MeshData lathe(std::span<const glm::vec2> profile, int segments = 16);
// Cells [row0, row1) x [col0, col1) of the grid, in the grid object's frame, with the same
// triangles the collision shape uses; every `step`-th sample (1 for all); a `skirt` metres deep
// round its edges hides the seams to coarser neighbours.
MeshData heightFieldPatch(const HeightFieldGrid& grid, int row0, int row1, int col0, int col1,
                          int step = 1, float skirt = 0.0f);

// Triangulates a simple polygon (any winding) by ear clipping; indices into `points`, each
// triangle counter-clockwise.
std::vector<std::uint32_t> triangulate(std::span<const glm::vec2> points);

} // namespace engine
