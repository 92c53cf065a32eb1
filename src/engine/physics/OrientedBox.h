#pragma once
// A box in world space with its own axes: how trigger zones and the boxes of bodies are
// compared. Touching boxes overlap.

#include "platform/Math.h"

namespace engine {

struct OrientedBox {
  Vec3 center{0.0f};
  // Unit axes of the box: rotation * x, y and z.
  Vec3 axis[3] = {Vec3(1, 0, 0), Vec3(0, 1, 0), Vec3(0, 0, 1)};
  Vec3 halfExtents{0.5f};

  static OrientedBox at(Vec3 center, Quat rotation, Vec3 halfExtents);
  // The world-aligned bounds.
  Vec3 boundsMin() const;
  Vec3 boundsMax() const;
};

// Separating-axis test over the 15 axes of two boxes.
bool overlaps(const OrientedBox& a, const OrientedBox& b);

} // namespace engine
