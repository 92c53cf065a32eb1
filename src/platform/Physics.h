#pragma once
// Bodies and colliders. The engine's physics steps them at a fixed 1/60 s and reports trigger
// and collision contacts to the behaviours of both objects.

#include "platform/Component.h"
#include "platform/Math.h"

#include <string>

class SceneObject;

// Drag is linear damping: every physics step multiplies the body's velocity by
// 1 / (1 + drag * step). Drag 10 stops a coasting bus within about 2 m, 0.01 lets it roll.
// A kinematic body is moved only by code and tweens; physics does not move it.
class RigidBody : public Component {
public:
  float mass = 1.0f;
  float drag = 0.0f;
  bool kinematic = false;
  // World velocity in units per second, as of the last physics step.
  Vec3 velocity() const noexcept { return velocity_; }
  // Sets the velocity for the next physics step (teleports and tests use it).
  void setVelocity(Vec3 velocity) noexcept { velocity_ = velocity; }

private:
  Vec3 velocity_{0.0f};
};

// An axis-aligned box in the object's own frame. A trigger reports entered and left; a solid
// collider blocks and reports collisions. A disabled collider reports nothing.
class BoxCollider : public Component {
public:
  Vec3 size{1.0f};
  Vec3 center{0.0f};
  bool trigger = false;
  bool enabled = true;
};

// What a behaviour learns of a collision: the other object and its tag.
struct Collision {
  SceneObject& other;
  const std::string& otherTag;
};
