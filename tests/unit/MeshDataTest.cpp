// Meshes made from shapes: every triangle faces the way its normals say (so culling back faces
// hides nothing that should show), unit meshes span -0.5 to 0.5, the measured ones their
// metres, outlines of any winding and shape triangulate to their area, and a rounded
// extrusion's edges turn smoothly from its sides to its rim.

#include "engine/render/MeshData.h"
#include "engine/physics/HeightField.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using engine::MeshData;

// Triangles whose winding disagrees with their vertex normals.
int wrongWay(const MeshData& m) {
  int wrong = 0;
  for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    const auto& a = m.vertices[m.indices[i]];
    const auto& b = m.vertices[m.indices[i + 1]];
    const auto& c = m.vertices[m.indices[i + 2]];
    const glm::vec3 face = glm::cross(b.position - a.position, c.position - a.position);
    if (glm::length(face) < 1e-6f) continue; // degenerate (the poles), harmless
    if (glm::dot(face, a.normal + b.normal + c.normal) <= 0) ++wrong;
  }
  return wrong;
}

glm::vec3 extent(const MeshData& m) {
  glm::vec3 low(1e9f), high(-1e9f);
  for (const auto& v : m.vertices) {
    low = glm::min(low, v.position);
    high = glm::max(high, v.position);
  }
  return high - low;
}

TEST(MeshData, EveryShapeFacesOutwardAndSpansItsSize) {
  const glm::vec2 bus[] = {{-5, 0.4f}, {5, 0.4f}, {5, 2.2f}, {4.6f, 3.1f}, {-5, 3.1f}};
  const glm::vec2 clockwise[] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
  // From the inner bead over the rounded tread to the outer one, outside on the right.
  const glm::vec2 tyre[] = {{0.3f, -0.15f}, {0.42f, -0.16f}, {0.48f, -0.14f}, {0.5f, -0.08f},
                            {0.5f, 0.08f},  {0.48f, 0.14f},  {0.42f, 0.16f},  {0.3f, 0.15f}};
  struct Case {
    const char* what;
    MeshData mesh;
    glm::vec3 size;
  } cases[] = {
      {"box", engine::unitBox(), {1, 1, 1}},
      {"plane", engine::unitPlane(), {1, 0, 1}},
      {"cylinder", engine::unitCylinder(), {1, 1, 1}},
      {"cone", engine::unitCone(), {1, 1, 1}},
      {"sphere", engine::unitSphere(), {1, 1, 1}},
      {"lump", engine::unitLump(), {1, 1, 1}},
      {"lump of few faces", engine::unitLump(6, 4), {1, 1, 1}},
      {"rounded box", engine::roundedBox({2, 1, 4}, 0.3f), {2, 1, 4}},
      {"rounded box, radius beyond half an edge", engine::roundedBox({2, 1, 4}, 5), {2, 1, 4}},
      {"extrusion", engine::extrusion(bus, 2.5f), {2.5f, 2.7f, 10}},
      {"extrusion of a clockwise outline", engine::extrusion(clockwise, 1), {1, 1, 1}},
      {"rounded extrusion", engine::roundedExtrusion(bus, 2.5f, 0.2f), {2.5f, 2.7f, 10}},
      {"rounded extrusion of a clockwise outline",
       engine::roundedExtrusion(clockwise, 1, 0.1f),
       {1, 1, 1}},
      {"rounded extrusion, radius beyond a third of its width",
       engine::roundedExtrusion(bus, 0.6f, 2),
       {0.6f, 2.7f, 10}},
      {"lathe: a tyre", engine::lathe(tyre), {1.0f, 0.32f, 1.0f}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(wrongWay(c.mesh), 0) << c.what;
    const glm::vec3 e = extent(c.mesh);
    EXPECT_NEAR(e.x, c.size.x, 1e-3) << c.what;
    EXPECT_NEAR(e.y, c.size.y, 1e-3) << c.what;
    EXPECT_NEAR(e.z, c.size.z, 1e-3) << c.what;
    EXPECT_GT(c.mesh.triangles(), 0u) << c.what;
    for (const auto& v : c.mesh.vertices)
      EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-3) << c.what;
  }
}

TEST(MeshData, HeightFieldPatchesFollowTheGridAndFaceUp) {
  engine::HeightField field;
  field.rows = 5;
  field.cols = 9;
  field.sizeX = 16;
  field.sizeZ = 8;
  field.heightScale = 2;
  field.heights.assign(45, 0.0f);
  field.heights[2 * 9 + 4] = 1.0f; // a bump in the middle, 2 m high
  const engine::HeightFieldGrid grid(field);
  const MeshData whole = engine::heightFieldPatch(grid, 0, 4, 0, 8);
  EXPECT_EQ(whole.vertices.size(), 45u);
  EXPECT_EQ(whole.triangles(), 4u * 8u * 2u);
  EXPECT_EQ(wrongWay(whole), 0);
  float top = 0;
  for (const auto& v : whole.vertices)
    top = std::max(top, v.position.y);
  EXPECT_FLOAT_EQ(top, 2.0f);
  EXPECT_NEAR(extent(whole).x, 16, 1e-4);
  // A patch and a coarser drawing of the same grid.
  EXPECT_EQ(engine::heightFieldPatch(grid, 0, 2, 4, 8).triangles(), 2u * 4u * 2u);
  const MeshData coarse = engine::heightFieldPatch(grid, 0, 4, 0, 8, 2);
  EXPECT_EQ(coarse.vertices.size(), 3u * 5u);
  EXPECT_NEAR(extent(coarse).x, 16, 1e-4);
  // Curtains round a patch hang `skirt` metres and face out, away from the patch.
  const MeshData skirted = engine::heightFieldPatch(grid, 0, 4, 0, 8, 2, 1.5f);
  EXPECT_NEAR(extent(skirted).y, 2.0f + 1.5f, 1e-4);
  const glm::vec3 middle = skirted.centre();
  int inward = 0, curtains = 0;
  for (std::size_t i = coarse.indices.size(); i + 2 < skirted.indices.size(); i += 3) {
    const auto& a = skirted.vertices[skirted.indices[i]].position;
    const auto& b = skirted.vertices[skirted.indices[i + 1]].position;
    const auto& c = skirted.vertices[skirted.indices[i + 2]].position;
    const glm::vec3 face = glm::cross(b - a, c - a);
    const glm::vec3 out = (a + b + c) / 3.0f - middle;
    ++curtains;
    if (face.x * out.x + face.z * out.z <= 0) ++inward;
  }
  EXPECT_EQ(curtains, 2 * 2 * (4 + 2));
  EXPECT_EQ(inward, 0);
}

TEST(MeshData, OneRoundedBoxMeshServesEverySize) {
  // The template placed for a size and radius is the rounded box made at that size.
  const MeshData unit = engine::roundedBoxTemplate();
  const MeshData made = engine::roundedBox({3, 1, 2}, 0.2f);
  ASSERT_EQ(unit.vertices.size(), made.vertices.size());
  for (std::size_t i = 0; i < unit.vertices.size(); ++i) {
    const auto& v = unit.vertices[i];
    EXPECT_EQ(glm::abs(v.position), glm::vec3(0.5f));
    const glm::vec3 p = engine::roundedBoxPoint(v.position, v.normal, {3, 1, 2}, 0.2f);
    EXPECT_NEAR(glm::distance(p, made.vertices[i].position), 0.0f, 1e-5);
  }
  EXPECT_FLOAT_EQ(engine::roundedBoxRadius({3, 1, 2}, 0.9f), 0.5f); // half the least edge
}

TEST(MeshData, OutlinesTriangulateToTheirArea) {
  // An L, a concave outline either way round, and a car's side with its windscreen dip.
  const std::vector<std::vector<glm::vec2>> outlines = {
      {{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}},
      {{0, 3}, {1, 3}, {1, 1}, {3, 1}, {3, 0}, {0, 0}},
      {{-2, 0.3f}, {2, 0.3f}, {2.1f, 0.9f}, {0.8f, 1.0f}, {0.2f, 1.5f}, {-1.5f, 1.5f}, {-2, 1}},
  };
  const float areas[] = {5, 5, 0};
  for (std::size_t k = 0; k < outlines.size(); ++k) {
    const auto& o = outlines[k];
    float shoelace = 0;
    for (std::size_t i = 0; i < o.size(); ++i)
      shoelace += o[i].x * o[(i + 1) % o.size()].y - o[(i + 1) % o.size()].x * o[i].y;
    shoelace = std::abs(shoelace) / 2;
    if (areas[k] > 0) {
      EXPECT_FLOAT_EQ(shoelace, areas[k]);
    }
    const auto tris = engine::triangulate(o);
    ASSERT_EQ(tris.size(), (o.size() - 2) * 3) << k;
    float sum = 0;
    for (std::size_t i = 0; i < tris.size(); i += 3) {
      const glm::vec2 a = o[tris[i]], b = o[tris[i + 1]], c = o[tris[i + 2]];
      const float twice = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
      EXPECT_GT(twice, 0) << "triangles go counter-clockwise";
      sum += twice / 2;
    }
    EXPECT_NEAR(sum, shoelace, 1e-4) << k;
  }
}

} // namespace

namespace {

TEST(MeshData, ARoundedExtrusionsEdgesTurnFromItsSidesToItsRim) {
  const glm::vec2 block[] = {{-2, 0}, {2, 0}, {2, 2}, {-2, 2}};
  const MeshData m = engine::roundedExtrusion(block, 2, 0.3f);
  // On the roof's edge, normals between the side's +x and the roof's +y, none of them the
  // sharp corner of a plain extrusion.
  int between = 0;
  for (const auto& v : m.vertices)
    if (v.normal.x > 0.2f && v.normal.y > 0.2f) ++between;
  EXPECT_GT(between, 0);
  // Nothing beyond the outline or the width.
  for (const auto& v : m.vertices) {
    EXPECT_LE(std::abs(v.position.x), 1.0f + 1e-4f);
    EXPECT_LE(v.position.y, 2.0f + 1e-4f);
    EXPECT_GE(v.position.y, -1e-4f);
  }
}

} // namespace
