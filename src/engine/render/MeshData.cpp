#include "engine/render/MeshData.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr float kTau = 2.0f * std::numbers::pi_v<float>;

float signedArea(std::span<const glm::vec2> p) {
  float area = 0;
  for (std::size_t i = 0; i < p.size(); ++i) {
    const glm::vec2 a = p[i], b = p[(i + 1) % p.size()];
    area += a.x * b.y - b.x * a.y;
  }
  return area * 0.5f;
}

float cross(glm::vec2 a, glm::vec2 b, glm::vec2 c) {
  return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

bool inside(glm::vec2 p, glm::vec2 a, glm::vec2 b, glm::vec2 c) {
  return cross(a, b, p) >= 0 && cross(b, c, p) >= 0 && cross(c, a, p) >= 0;
}

} // namespace

glm::vec3 MeshData::centre() const {
  if (vertices.empty()) return glm::vec3(0.0f);
  glm::vec3 low = vertices.front().position, high = low;
  for (const auto& v : vertices) {
    low = glm::min(low, v.position);
    high = glm::max(high, v.position);
  }
  return (low + high) * 0.5f;
}

float MeshData::radius() const {
  const glm::vec3 c = centre();
  float r = 0;
  for (const auto& v : vertices)
    r = std::max(r, glm::length(v.position - c));
  return r;
}

void MeshData::quad(const MeshVertex& a, const MeshVertex& b, const MeshVertex& c,
                    const MeshVertex& d) {
  const auto base = static_cast<std::uint32_t>(vertices.size());
  vertices.insert(vertices.end(), {a, b, c, d});
  indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

MeshData unitBox() {
  MeshData m;
  // Each face: its normal, and the directions of u and v across it (v down the picture).
  struct Face {
    glm::vec3 n, u, v;
  };
  const Face faces[] = {{{1, 0, 0}, {0, 0, -1}, {0, -1, 0}}, {{-1, 0, 0}, {0, 0, 1}, {0, -1, 0}},
                        {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},   {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
                        {{0, 0, 1}, {1, 0, 0}, {0, -1, 0}},  {{0, 0, -1}, {-1, 0, 0}, {0, -1, 0}}};
  for (const Face& f : faces) {
    auto corner = [&](float su, float sv) {
      return MeshVertex{f.n * 0.5f + f.u * (su - 0.5f) + f.v * (sv - 0.5f), f.n, {su, sv}};
    };
    // Counter-clockwise seen from outside, whichever way u and v turn on this face.
    if (glm::dot(glm::cross(f.u, f.v), f.n) > 0)
      m.quad(corner(0, 0), corner(1, 0), corner(1, 1), corner(0, 1));
    else
      m.quad(corner(0, 1), corner(1, 1), corner(1, 0), corner(0, 0));
  }
  return m;
}

MeshData unitPlane(int cells) {
  MeshData m;
  cells = std::max(cells, 1);
  const glm::vec3 up(0, 1, 0);
  const auto row = static_cast<std::uint32_t>(cells + 1);
  for (int j = 0; j <= cells; ++j)
    for (int i = 0; i <= cells; ++i) {
      const glm::vec2 t(static_cast<float>(i) / static_cast<float>(cells),
                        static_cast<float>(j) / static_cast<float>(cells));
      m.vertices.push_back({{t.x - 0.5f, 0, t.y - 0.5f}, up, t});
    }
  for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(cells); ++j)
    for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(cells); ++i) {
      const auto a = j * row + i;
      m.indices.insert(m.indices.end(), {a, a + row, a + 1, a + 1, a + row, a + row + 1});
    }
  return m;
}

namespace {

// A round side from y = -0.5 (radius `bottom`) to y = 0.5 (radius `top`), with caps where the
// radius is not 0.
MeshData roundSolid(int segments, float bottom, float top) {
  MeshData m;
  segments = std::max(segments, 3);
  const float slope = bottom - top; // normal's y for a unit height
  for (int i = 0; i <= segments; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(segments);
    const float a = t * kTau;
    const glm::vec2 dir(std::cos(a), std::sin(a));
    const glm::vec3 n = glm::normalize(glm::vec3(dir.x, slope, dir.y));
    m.vertices.push_back({{dir.x * bottom, -0.5f, dir.y * bottom}, n, {t, 1}});
    m.vertices.push_back({{dir.x * top, 0.5f, dir.y * top}, n, {t, 0}});
  }
  for (int i = 0; i < segments; ++i) {
    const auto b = static_cast<std::uint32_t>(i * 2);
    m.indices.insert(m.indices.end(), {b, b + 1, b + 3, b, b + 3, b + 2});
  }
  auto cap = [&](float y, float r, float ny) {
    if (r <= 0) return;
    const auto centre = static_cast<std::uint32_t>(m.vertices.size());
    m.vertices.push_back({{0, y, 0}, {0, ny, 0}, {0.5f, 0.5f}});
    for (int i = 0; i <= segments; ++i) {
      const float a = static_cast<float>(i) / static_cast<float>(segments) * kTau;
      const glm::vec2 dir(std::cos(a), std::sin(a));
      m.vertices.push_back(
          {{dir.x * r, y, dir.y * r}, {0, ny, 0}, {0.5f + dir.x * 0.5f, 0.5f + dir.y * 0.5f}});
    }
    for (int i = 0; i < segments; ++i) {
      const auto a = centre + 1 + static_cast<std::uint32_t>(i);
      if (ny > 0)
        m.indices.insert(m.indices.end(), {centre, a + 1, a});
      else
        m.indices.insert(m.indices.end(), {centre, a, a + 1});
    }
  };
  cap(-0.5f, bottom, -1);
  cap(0.5f, top, 1);
  return m;
}

} // namespace

MeshData unitCylinder(int segments) {
  return roundSolid(segments, 0.5f, 0.5f);
}

MeshData unitCone(int segments) {
  return roundSolid(segments, 0.5f, 0.0f);
}

MeshData unitSphere(int segments, int rings) {
  MeshData m;
  segments = std::max(segments, 3);
  rings = std::max(rings, 2);
  for (int r = 0; r <= rings; ++r) {
    const float v = static_cast<float>(r) / static_cast<float>(rings);
    const float polar = v * std::numbers::pi_v<float>;
    for (int s = 0; s <= segments; ++s) {
      const float u = static_cast<float>(s) / static_cast<float>(segments);
      const float a = u * kTau;
      const glm::vec3 n(std::sin(polar) * std::cos(a), std::cos(polar),
                        std::sin(polar) * std::sin(a));
      m.vertices.push_back({n * 0.5f, n, {u, v}});
    }
  }
  const auto row = static_cast<std::uint32_t>(segments + 1);
  for (int r = 0; r < rings; ++r)
    for (int s = 0; s < segments; ++s) {
      const auto a = static_cast<std::uint32_t>(r) * row + static_cast<std::uint32_t>(s);
      m.indices.insert(m.indices.end(), {a, a + 1, a + row + 1, a, a + row + 1, a + row});
    }
  return m;
}

MeshData unitLump(int segments, int rings) {
  MeshData m = unitSphere(segments, rings);
  for (MeshVertex& v : m.vertices) {
    // Swells by direction, the same at the seam's two copies of a vertex and the poles'.
    const glm::vec3 n = v.normal;
    const float swell = 0.07f * std::sin(5.0f * n.x + 1.3f) * std::cos(4.0f * n.z - 0.7f) +
                        0.05f * std::sin(6.0f * n.y + 2.0f * n.x);
    v.position = n * (0.5f + swell) * (n.y < 0.0f ? 0.92f : 1.0f);
  }
  // Spanning exactly the unit cube about the origin again, as a sphere does: a lump's size is
  // what it covers.
  glm::vec3 low(1e9f), high(-1e9f);
  for (const MeshVertex& v : m.vertices) {
    low = glm::min(low, v.position);
    high = glm::max(high, v.position);
  }
  for (MeshVertex& v : m.vertices)
    v.position = (v.position - (low + high) * 0.5f) / (high - low);
  return m;
}

MeshData roundedBoxTemplate(int steps) {
  // Built as a box of edge 2 with corners of radius 0.5: every vertex lies on the round of one
  // corner, edge or face, whose centre is a corner of the inner box (+-0.5 on each axis).
  constexpr float h = 1.0f, r = 0.5f, inner = h - r;
  steps = std::max(steps, 1);
  std::vector<float> coordinates;
  for (int i = 0; i <= steps; ++i)
    coordinates.push_back(-h + r * static_cast<float>(i) / static_cast<float>(steps));
  for (int i = 0; i <= steps; ++i)
    coordinates.push_back(inner + r * static_cast<float>(i) / static_cast<float>(steps));
  MeshData m;
  struct Face {
    int axis; // the normal's axis
    float sign;
  };
  for (const Face f : {Face{0, 1}, Face{0, -1}, Face{1, 1}, Face{1, -1}, Face{2, 1}, Face{2, -1}}) {
    const int ua = (f.axis + 1) % 3, va = (f.axis + 2) % 3;
    const auto base = static_cast<std::uint32_t>(m.vertices.size());
    for (float v : coordinates)
      for (float u : coordinates) {
        glm::vec3 p(0.0f);
        p[f.axis] = f.sign * h;
        p[ua] = u;
        p[va] = v;
        const glm::vec3 core = glm::clamp(p, -inner, inner);
        glm::vec3 n = p - core;
        const float length = glm::length(n);
        if (length < 1e-6f) {
          n = glm::vec3(0.0f);
          n[f.axis] = f.sign;
        } else {
          n /= length;
        }
        const glm::vec2 uv((u + h) / (2 * h), (v + h) / (2 * h));
        // The corner's side, +-0.5 on each axis, as a unit box's vertex would be.
        m.vertices.push_back({glm::sign(core) * 0.5f, n, uv});
      }
    const auto nu = static_cast<std::uint32_t>(coordinates.size());
    for (std::uint32_t j = 0; j + 1 < nu; ++j)
      for (std::uint32_t i = 0; i + 1 < nu; ++i) {
        const auto a = base + j * nu + i;
        // u, v, normal right-handed for positive faces: (ua, va, axis) is a cyclic order.
        if (f.sign > 0)
          m.indices.insert(m.indices.end(), {a, a + 1, a + nu + 1, a, a + nu + 1, a + nu});
        else
          m.indices.insert(m.indices.end(), {a, a + nu + 1, a + 1, a, a + nu, a + nu + 1});
      }
  }
  return m;
}

glm::vec3 roundedBoxPoint(glm::vec3 corner, glm::vec3 normal, glm::vec3 size, float radius) {
  return corner * size + (normal - 2.0f * corner) * radius;
}

float roundedBoxRadius(glm::vec3 size, float radius) {
  return std::clamp(radius, 1e-4f, 0.5f * std::min({size.x, size.y, size.z}));
}

MeshData roundedBox(glm::vec3 size, float radius, int steps) {
  MeshData m = roundedBoxTemplate(steps);
  const float r = roundedBoxRadius(size, radius);
  for (auto& v : m.vertices)
    v.position = roundedBoxPoint(v.position, v.normal, size, r);
  return m;
}

std::vector<std::uint32_t> triangulate(std::span<const glm::vec2> points) {
  std::vector<std::uint32_t> out;
  const std::size_t n = points.size();
  if (n < 3) return out;
  std::vector<std::uint32_t> ring(n);
  for (std::size_t i = 0; i < n; ++i)
    ring[i] = static_cast<std::uint32_t>(i);
  if (signedArea(points) < 0) std::reverse(ring.begin(), ring.end());
  std::size_t guard = 0;
  while (ring.size() > 3 && guard++ < n * n) {
    bool clipped = false;
    for (std::size_t i = 0; i < ring.size(); ++i) {
      const auto ia = ring[(i + ring.size() - 1) % ring.size()], ib = ring[i],
                 ic = ring[(i + 1) % ring.size()];
      const glm::vec2 a = points[ia], b = points[ib], c = points[ic];
      if (cross(a, b, c) <= 0) continue; // reflex or flat corner
      bool empty = true;
      for (auto other : ring)
        if (other != ia && other != ib && other != ic && inside(points[other], a, b, c)) {
          empty = false;
          break;
        }
      if (!empty) continue;
      out.insert(out.end(), {ia, ib, ic});
      ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
      clipped = true;
      break;
    }
    // A self-touching outline: drop a corner rather than loop for ever.
    if (!clipped) ring.erase(ring.begin());
  }
  if (ring.size() == 3) out.insert(out.end(), {ring[0], ring[1], ring[2]});
  return out;
}

SideOutline counterClockwise(std::vector<glm::vec2> outline) {
  SideOutline side;
  if (outline.empty()) return side;
  if (signedArea(outline) < 0) std::reverse(outline.begin(), outline.end());
  glm::vec2 low = outline.front(), high = low;
  for (auto p : outline) {
    low = glm::min(low, p);
    high = glm::max(high, p);
  }
  side.points = std::move(outline);
  side.low = low;
  side.extent = glm::max(high - low, glm::vec2(1e-4f));
  return side;
}

MeshData extrusion(std::span<const glm::vec2> profile, float width) {
  MeshData m;
  if (profile.size() < 3) return m;
  const SideOutline shape = counterClockwise({profile.begin(), profile.end()});
  const std::vector<glm::vec2>& outline = shape.points;
  const glm::vec2 low = shape.low, extent = shape.extent;
  const float hx = width * 0.5f;
  // The rim: one flat quad per edge. Going counter-clockwise in (z, y), outward is the edge
  // turned clockwise: (dz, dy) -> (dy, -dz).
  for (std::size_t i = 0; i < outline.size(); ++i) {
    const glm::vec2 a = outline[i], b = outline[(i + 1) % outline.size()];
    const glm::vec2 d = b - a;
    const float length = glm::length(d);
    if (length < 1e-6f) continue;
    const glm::vec2 out2 = glm::vec2(d.y, -d.x) / length;
    const glm::vec3 n(0.0f, out2.y, out2.x);
    // Points are (x, y, z) with the outline's (z, y). A livery is painted on the sides; the
    // rim (roof, front, back) takes the colour of its bottom corner, the body's own.
    const glm::vec2 body(0.02f, 0.98f);
    m.quad({{hx, a.y, a.x}, n, body}, {{hx, b.y, b.x}, n, body}, {{-hx, b.y, b.x}, n, body},
           {{-hx, a.y, a.x}, n, body});
  }
  // The two sides: the outline as a flat face at x = +hx (facing +x) and x = -hx (facing -x).
  const auto tris = triangulate(outline);
  for (float side : {1.0f, -1.0f}) {
    const auto base = static_cast<std::uint32_t>(m.vertices.size());
    for (auto p : outline) {
      const glm::vec2 t = (p - low) / extent;
      // The picture reads from the front of the vehicle on both sides.
      const float u = side > 0 ? 1.0f - t.x : t.x;
      m.vertices.push_back({{side * hx, p.y, p.x}, {side, 0, 0}, {u, 1.0f - t.y}});
    }
    for (std::size_t i = 0; i < tris.size(); i += 3) {
      // The outline runs counter-clockwise seen from -x (z right, y up); flip for +x.
      if (side < 0)
        m.indices.insert(m.indices.end(), {base + tris[i], base + tris[i + 1], base + tris[i + 2]});
      else
        m.indices.insert(m.indices.end(), {base + tris[i], base + tris[i + 2], base + tris[i + 1]});
    }
  }
  return m;
}

MeshData heightFieldPatch(const HeightFieldGrid& grid, int row0, int row1, int col0, int col1,
                          int step, float skirt) {
  MeshData m;
  step = std::max(step, 1);
  const int rows = grid.rows(), cols = grid.cols();
  row0 = std::clamp(row0, 0, rows - 1);
  row1 = std::clamp(row1, row0, rows - 1);
  col0 = std::clamp(col0, 0, cols - 1);
  col1 = std::clamp(col1, col0, cols - 1);
  const float dx = grid.sizeX() / static_cast<float>(cols - 1);
  const float dz = grid.sizeZ() / static_cast<float>(rows - 1);
  auto h = [&](int r, int c) {
    return grid.sample(std::clamp(r, 0, rows - 1), std::clamp(c, 0, cols - 1));
  };
  std::vector<int> rs, cs;
  for (int r = row0; r < row1; r += step)
    rs.push_back(r);
  rs.push_back(row1);
  for (int c = col0; c < col1; c += step)
    cs.push_back(c);
  cs.push_back(col1);
  for (int r : rs)
    for (int c : cs) {
      const float x = -grid.sizeX() * 0.5f + static_cast<float>(c) * dx;
      const float z = -grid.sizeZ() * 0.5f + static_cast<float>(r) * dz;
      const glm::vec3 n = glm::normalize(glm::vec3(
          (h(r, c - step) - h(r, c + step)) / (2.0f * dx * static_cast<float>(step)), 1.0f,
          (h(r - step, c) - h(r + step, c)) / (2.0f * dz * static_cast<float>(step))));
      m.vertices.push_back({{x, h(r, c), z},
                            n,
                            {static_cast<float>(c) / static_cast<float>(cols - 1),
                             static_cast<float>(r) / static_cast<float>(rows - 1)}});
    }
  const auto nc = static_cast<std::uint32_t>(cs.size());
  for (std::uint32_t j = 0; j + 1 < rs.size(); ++j)
    for (std::uint32_t i = 0; i + 1 < nc; ++i) {
      // Corners: a (low x, low z), b (high x, low z), c (low x, high z), d (high x, high z); the
      // split runs from b to c, as the collision shape's does.
      const auto a = j * nc + i, b = a + 1, c = a + nc, d = c + 1;
      m.indices.insert(m.indices.end(), {a, c, b, b, c, d});
    }
  if (skirt > 0) {
    // A curtain hanging from each edge, facing out: where a neighbour is drawn coarser, the
    // gap along the seam shows the curtain instead of the sky.
    const auto nr = static_cast<std::uint32_t>(rs.size());
    const glm::vec3 middle = m.centre();
    auto curtain = [&](std::vector<std::uint32_t> edge) {
      for (std::size_t k = 0; k + 1 < edge.size(); ++k) {
        const MeshVertex& top0 = m.vertices[edge[k]];
        const MeshVertex& top1 = m.vertices[edge[k + 1]];
        MeshVertex low0 = top0, low1 = top1;
        low0.position.y -= skirt;
        low1.position.y -= skirt;
        const glm::vec3 face =
            glm::cross(top1.position - top0.position, low0.position - top0.position);
        const glm::vec3 outward = top0.position - middle;
        // Keeps the terrain's normals, so the curtain is lit as the ground above it.
        if (glm::dot(glm::vec2(face.x, face.z), glm::vec2(outward.x, outward.z)) >= 0)
          m.quad(top0, top1, low1, low0);
        else
          m.quad(top0, low0, low1, top1);
      }
    };
    std::vector<std::uint32_t> first, last, left, right;
    for (std::uint32_t i = 0; i < nc; ++i) {
      first.push_back(i);
      last.push_back((nr - 1) * nc + i);
    }
    for (std::uint32_t j = 0; j < nr; ++j) {
      left.push_back(j * nc);
      right.push_back(j * nc + nc - 1);
    }
    for (auto* edge : {&first, &last, &left, &right})
      curtain(*edge);
  }
  return m;
}

} // namespace engine
