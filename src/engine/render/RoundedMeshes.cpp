// The measured meshes with curved surfaces: an extrusion whose edges along its outline are
// rounded across its width (vehicle bodies), and a lathe (tyres, rims). Both are made at their
// size in metres with smooth normals where the outline bends gently and sharp ones where it
// turns a corner.

#include "engine/render/MeshData.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace engine {

namespace {

constexpr float kTau = 2.0f * std::numbers::pi_v<float>;
// Outline corners that turn less than this share a normal (rounded corners sampled finely);
// sharper ones keep each edge's own.
const float kSmoothTurn = std::cos(glm::radians(40.0f));
// Steps of a quarter round across an extrusion's edge.
constexpr int kEdgeSteps = 3;

// Outline points with repeats (consecutive equal points) dropped.
std::vector<glm::vec2> distinct(std::span<const glm::vec2> profile, bool closed) {
  std::vector<glm::vec2> out;
  for (auto p : profile)
    if (out.empty() || glm::length(p - out.back()) > 1e-5f) out.push_back(p);
  while (closed && out.size() > 1 && glm::length(out.front() - out.back()) <= 1e-5f)
    out.pop_back();
  return out;
}

// The outward normal of edge a-b of a counter-clockwise outline.
glm::vec2 outward(glm::vec2 a, glm::vec2 b) {
  const glm::vec2 d = glm::normalize(b - a);
  return {d.y, -d.x};
}

} // namespace

MeshData roundedExtrusion(std::span<const glm::vec2> profile, float width, float radius) {
  MeshData m;
  const SideOutline shape = counterClockwise(distinct(profile, true));
  const std::vector<glm::vec2>& outline = shape.points;
  if (outline.size() < 3) return m;
  const std::size_t n = outline.size();
  const glm::vec2 low = shape.low, extent = shape.extent;
  const float hx = width * 0.5f;
  // No rounder than a third of the width or of the outline's least extent.
  const float r = std::clamp(radius, 0.0f, std::min({hx * 0.66f, extent.x / 3, extent.y / 3}));
  std::vector<glm::vec2> normal(n), mitre(n);
  std::vector<bool> smooth(n);
  for (std::size_t i = 0; i < n; ++i) {
    const glm::vec2 before = outward(outline[(i + n - 1) % n], outline[i]);
    const glm::vec2 after = outward(outline[i], outline[(i + 1) % n]);
    normal[i] = glm::normalize(before + after + glm::vec2(1e-6f, 0.0f));
    smooth[i] = glm::dot(before, after) >= kSmoothTurn;
    // The inset point lies r in from both edges; capped where the corner is very sharp.
    const float along = std::max(glm::dot(normal[i], after), 0.35f);
    mitre[i] = normal[i] / along;
  }
  // Across the width the section runs from the +x side's face round its edge, along the rim
  // and round the other edge to the -x side's face: (x, outward) offsets and their normals.
  // The rim's own two steps take the body's colour, the rounds the livery's.
  struct Step {
    float x, out, nx, nout;
    bool rim;
  };
  std::vector<Step> across;
  for (int k = 0; k <= kEdgeSteps; ++k) {
    const float a = 0.5f * std::numbers::pi_v<float> * static_cast<float>(k) / kEdgeSteps;
    across.push_back(
        {hx - r + r * std::cos(a), -r + r * std::sin(a), std::cos(a), std::sin(a), false});
  }
  across.push_back({hx - r, 0.0f, 0.0f, 1.0f, true});
  across.push_back({-(hx - r), 0.0f, 0.0f, 1.0f, true});
  for (int k = kEdgeSteps; k >= 0; --k) {
    const Step s = across[static_cast<std::size_t>(k)];
    across.push_back({-s.x, s.out, -s.nx, s.nout, false});
  }
  // The livery is painted on the sides and over their rounded edges (by where a point is on
  // the outline, read from the front on both sides); the rim (roof, front, back) takes the
  // colour of the texture's bottom-left corner, the body's own.
  auto uvOf = [&](glm::vec2 p, float x, bool rim) {
    const glm::vec2 t = (p - low) / extent;
    if (rim) return glm::vec2(0.02f, 0.98f);
    return glm::vec2(x > 0 ? 1.0f - t.x : t.x, 1.0f - t.y);
  };
  for (std::size_t i = 0; i < n; ++i) {
    const std::size_t j = (i + 1) % n;
    const glm::vec2 edgeNormal = outward(outline[i], outline[j]);
    const std::size_t ends[2] = {i, j};
    const auto base = static_cast<std::uint32_t>(m.vertices.size());
    for (std::size_t e = 0; e < 2; ++e) {
      const std::size_t at = ends[e];
      const glm::vec2 n2 = smooth[at] ? normal[at] : edgeNormal;
      for (const Step& s : across) {
        const glm::vec2 p = outline[at] + mitre[at] * s.out;
        const glm::vec3 nv = glm::normalize(glm::vec3(s.nx, n2.y * s.nout, n2.x * s.nout));
        m.vertices.push_back({{s.x, p.y, p.x}, nv, uvOf(p, s.x, s.rim)});
      }
    }
    const auto count = static_cast<std::uint32_t>(across.size());
    for (std::uint32_t k = 0; k + 1 < count; ++k) {
      const std::uint32_t a = base + k, b = base + k + 1, c = base + count + k + 1,
                          d = base + count + k;
      // From +x across to -x at point i, the same at point j: outward faces wind a, d, c, b.
      m.indices.insert(m.indices.end(), {a, d, c, a, c, b});
    }
  }
  // The flat sides: the outline inset by r, at x = +-hx.
  std::vector<glm::vec2> inset(n);
  for (std::size_t i = 0; i < n; ++i)
    inset[i] = outline[i] - mitre[i] * r;
  const auto tris = triangulate(inset);
  for (float side : {1.0f, -1.0f}) {
    const auto base = static_cast<std::uint32_t>(m.vertices.size());
    for (auto p : inset)
      m.vertices.push_back({{side * hx, p.y, p.x}, {side, 0, 0}, uvOf(p, side, false)});
    for (std::size_t i = 0; i + 2 < tris.size(); i += 3) {
      if (side < 0)
        m.indices.insert(m.indices.end(), {base + tris[i], base + tris[i + 1], base + tris[i + 2]});
      else
        m.indices.insert(m.indices.end(), {base + tris[i], base + tris[i + 2], base + tris[i + 1]});
    }
  }
  return m;
}

MeshData lathe(std::span<const glm::vec2> profile, int segments) {
  MeshData m;
  const std::vector<glm::vec2> points = distinct(profile, false);
  if (points.size() < 2) return m;
  segments = std::max(segments, 3);
  const std::size_t n = points.size();
  // Each edge's outward normal in (radius, height): the profile runs with its outside on the
  // right, as going up the outside of a cylinder.
  std::vector<glm::vec2> edge(n - 1);
  for (std::size_t i = 0; i + 1 < n; ++i)
    edge[i] = outward(points[i], points[i + 1]);
  for (std::size_t i = 0; i + 1 < n; ++i) {
    glm::vec2 ends[2] = {edge[i], edge[i]};
    if (i > 0 && glm::dot(edge[i - 1], edge[i]) >= kSmoothTurn)
      ends[0] = glm::normalize(edge[i - 1] + edge[i]);
    if (i + 2 < n && glm::dot(edge[i], edge[i + 1]) >= kSmoothTurn)
      ends[1] = glm::normalize(edge[i] + edge[i + 1]);
    const auto base = static_cast<std::uint32_t>(m.vertices.size());
    for (int s = 0; s <= segments; ++s) {
      const float a = kTau * static_cast<float>(s) / static_cast<float>(segments);
      const float c = std::cos(a), sn = std::sin(a);
      for (int e = 0; e < 2; ++e) {
        const glm::vec2 p = points[i + static_cast<std::size_t>(e)];
        const glm::vec2 q = ends[e];
        m.vertices.push_back(
            {{p.x * c, p.y, p.x * sn},
             glm::normalize(glm::vec3(q.x * c, q.y, q.x * sn)),
             {static_cast<float>(s) / static_cast<float>(segments), static_cast<float>(e)}});
      }
    }
    for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s) {
      const std::uint32_t a = base + 2 * s, b = a + 1, c = a + 2, d = a + 3;
      // a, b up the profile at angle s; c, d at the next angle (towards -z from +x).
      m.indices.insert(m.indices.end(), {a, b, d, a, d, c});
    }
  }
  return m;
}

} // namespace engine
