/*
 * Builds world-space boxes and tests two of them for overlap by looking for an axis on which their
 * projections are apart. The test leaves at the first such axis, trying the six face directions
 * before the nine edge cross products. It assumes unit, mutually perpendicular axes, as at
 * produces from a unit rotation.
 */
#include "engine/physics/OrientedBox.h"

#include <cmath>

namespace engine {

OrientedBox OrientedBox::at(Vec3 center, Quat rotation, Vec3 halfExtents) {
  OrientedBox box;
  box.center = center;
  box.axis[0] = rotation * Vec3(1, 0, 0);
  box.axis[1] = rotation * Vec3(0, 1, 0);
  box.axis[2] = rotation * Vec3(0, 0, 1);
  box.halfExtents = glm::abs(halfExtents);
  return box;
}

namespace {
// Sums how far each half axis extends along the world axes; a unit-half-extent box turned 45
// degrees about y reaches 1.414 along x and z.
Vec3 reach(const OrientedBox& box) {
  return glm::abs(box.axis[0]) * box.halfExtents.x + glm::abs(box.axis[1]) * box.halfExtents.y +
         glm::abs(box.axis[2]) * box.halfExtents.z;
}
} // namespace

Vec3 OrientedBox::boundsMin() const {
  return center - reach(*this);
}

Vec3 OrientedBox::boundsMax() const {
  return center + reach(*this);
}

bool overlaps(const OrientedBox& a, const OrientedBox& b) {
  // Rotation of b in a's frame, with a small bias so that near-parallel edges give no false
  // separation in the cross-product axes.
  constexpr float kParallelBias = 1e-6f;
  float r[3][3];
  float absR[3][3];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      r[i][j] = glm::dot(a.axis[i], b.axis[j]);
      absR[i][j] = std::abs(r[i][j]) + kParallelBias;
    }
  const Vec3 d = b.center - a.center;
  const float t[3] = {glm::dot(d, a.axis[0]), glm::dot(d, a.axis[1]), glm::dot(d, a.axis[2])};
  const Vec3& ea = a.halfExtents;
  const Vec3& eb = b.halfExtents;

  for (int i = 0; i < 3; ++i) {
    const float rb = eb[0] * absR[i][0] + eb[1] * absR[i][1] + eb[2] * absR[i][2];
    // The strict comparison lets boxes that exactly touch count as overlapping.
    if (std::abs(t[i]) > ea[i] + rb) return false;
  }
  for (int j = 0; j < 3; ++j) {
    const float ra = ea[0] * absR[0][j] + ea[1] * absR[1][j] + ea[2] * absR[2][j];
    // The centre offset, held in a's frame, is projected onto b's axis through column j of r.
    const float tj = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
    if (std::abs(tj) > ra + eb[j]) return false;
  }
  // Axes a_i x b_j.
  for (int i = 0; i < 3; ++i) {
    const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
      // The axis is perpendicular to a's axis i, which therefore adds nothing; for i = 0 and j = 0
      // only ea[1] and ea[2] count.
      const float ra = ea[i1] * absR[i2][j] + ea[i2] * absR[i1][j];
      const float rb = eb[j1] * absR[i][j2] + eb[j2] * absR[i][j1];
      const float tij = t[i2] * r[i1][j] - t[i1] * r[i2][j];
      if (std::abs(tij) > ra + rb) return false;
    }
  }
  return true;
}

} // namespace engine
