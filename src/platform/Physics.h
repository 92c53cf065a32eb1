#pragma once
// Bodies and colliders. The engine's physics steps them at a fixed 1/60 s and reports trigger
// and collision contacts to the behaviours of both objects, after the step that decided them.
// A zone reports a body once on entering and once on leaving: the body's object and the object
// carrying the entering collider each get triggerEntered(zone), the zone's object gets
// triggerEntered(body's object). A collision is reported once when a contact begins, never
// while it lasts.

#include "platform/Component.h"
#include "platform/Math.h"

#include <cstdint>
#include <string>

class SceneObject;
namespace engine {
struct EngineAccess;
}

// Drag is linear damping: every physics step multiplies the body's velocity by
// 1 / (1 + drag * step). Drag 10 stops a coasting bus within about 2 m, 0.01 lets it roll.
// A kinematic body is moved only by code and tweens; physics does not move it, it reads
// velocity zero, and it starts from rest when the flag is cleared.
// A pose set by code or a tween on a body that is not kinematic is adopted at the next physics
// step (the body jumps there and keeps its velocity), so a glide moves it and it rolls on after.
// The body's colliders are its own box colliders and those of its descendants that have no
// body of their own. An object inactive in hierarchy leaves the physics world and reads velocity
// zero; activated again it comes back at its current pose, at rest (or with the velocity code
// set while it was away).
class RigidBody : public Component {
public:
  float mass = 1.0f;
  float drag = 0.0f;
  bool kinematic = false;
  // World velocity in units per second, as of the last physics step.
  Vec3 velocity() const noexcept { return velocity_; }
  // Sets the velocity for the next physics step (teleports and tests use it).
  void setVelocity(Vec3 velocity) noexcept {
    velocity_ = velocity;
    ++velocityVersion_;
  }

private:
  friend struct engine::EngineAccess; // physics reads the version
  Vec3 velocity_{0.0f};
  // Grows on every setVelocity, so physics sees a velocity set by code.
  std::uint64_t velocityVersion_ = 0;
};

// An axis-aligned box in the object's own frame (scaled with the object). A trigger reports
// entered and left; a solid collider blocks and reports collisions. A disabled collider reports
// nothing: disabling a zone, or deactivating a body, while the body is inside sends no leave.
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
