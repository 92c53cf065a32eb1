#pragma once
// What scripts and tools can read of a body, and what a ray finds.

#include "platform/Math.h"

class SceneObject;

namespace engine {

struct BodyState {
  Vec3 position{0.0f};
  Quat rotation = identityRotation();
  Vec3 velocity{0.0f};
  float mass = 0.0f;
  float drag = 0.0f;
  bool kinematic = false;
  // Taking part in the physics world (its object active in hierarchy, seen by a step).
  bool inWorld = false;
  // At rest and left alone by the solver until something wakes it.
  bool sleeping = false;
};

struct RayHit {
  SceneObject* object = nullptr;
  Vec3 point{0.0f};
  Vec3 normal{0.0f};
  // Share of the segment travelled before the hit, 0 to 1.
  float fraction = 0.0f;
};

} // namespace engine
