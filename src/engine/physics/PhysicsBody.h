#pragma once
// One RigidBody of the scene in the Bullet world: a compound of its enabled box colliders,
// following its object's activity, the poses and velocities code sets, its mass, drag and
// kinematic flag, and writing its pose and velocity back after each step.

#include "engine/physics/CollisionOwner.h"
#include "engine/physics/OrientedBox.h"

#include "platform/Math.h"

#include <cstdint>
#include <memory>
#include <vector>

class BoxCollider;
class RigidBody;
class SceneObject;
class btBoxShape;
class btCompoundShape;
class btDiscreteDynamicsWorld;
class btRigidBody;

namespace engine {

class PhysicsBody {
public:
  // A collider of the body, as it was at the last step: its world box and the object carrying it.
  struct ColliderBox {
    OrientedBox box;
    ContactParty carrier;
  };

  PhysicsBody(SceneObject& object, RigidBody& body, std::uint32_t order);
  PhysicsBody(const PhysicsBody&) = delete;
  PhysicsBody& operator=(const PhysicsBody&) = delete;
  // The world must have let go of the body (leaveWorld or dropFromWorld) first.
  ~PhysicsBody();

  // A solid box collider on the body's object or on a descendant without a body of its own.
  void addCollider(SceneObject& carrier, BoxCollider& collider, std::uint32_t order);
  // Its boxes meet other boxes' upright edges as if rounded to the radius (CornerContacts.h).
  void roundCorners(float radius);

  // Before the step: joins the world (at rest) or leaves it with the object's activity, takes
  // on changed colliders, flags, mass, code-set pose and velocity, then applies drag.
  void syncBeforeStep(btDiscreteDynamicsWorld& world, float step);
  // After the step: writes a moving body's pose and velocity back to its object and records the
  // world boxes of its colliders.
  void syncAfterStep();
  void leaveWorld(btDiscreteDynamicsWorld& world);
  // Only takes the body out of Bullet's world, touching no scene object (the world is going).
  void dropFromWorld(btDiscreteDynamicsWorld& world);
  // Puts the body at the pose with no linear or angular velocity.
  void placeAtRest(btDiscreteDynamicsWorld& world, Vec3 position, Quat rotation);

  SceneObject& object() const noexcept { return *object_; }
  RigidBody& component() const noexcept { return *component_; }
  bool inWorld() const noexcept { return inWorld_; }
  bool sleeping() const;
  bool kinematic() const noexcept { return kinematic_; }
  // Whether trigger zones see it (UnseenByZones.h), as its object said when it was made.
  bool seenByZones() const noexcept { return seenByZones_; }
  const std::vector<ColliderBox>& colliderBoxes() const noexcept { return boxes_; }
  Vec3 boundsMin() const noexcept { return boundsMin_; }
  Vec3 boundsMax() const noexcept { return boundsMax_; }
  // Whether one of the colliders carried by the object took part in the last step.
  bool carriesLiveCollider(const SceneObject& carrier) const;
  btRigidBody& bullet() const noexcept { return *bullet_; }
  const CollisionOwner& owner() const noexcept { return owner_; }

private:
  struct Part {
    SceneObject* carrier = nullptr;
    BoxCollider* collider = nullptr;
    std::uint32_t order = 0;
    bool live = false;
    Vec3 size{0.0f};
    Vec3 center{0.0f};
    // Versions of the carrier's pose relative to the body when measured.
    std::uint64_t poseVersion = ~std::uint64_t{0};
    std::unique_ptr<btBoxShape> shape;
    // Pose of the box in the body's frame (scale already applied to the box).
    Vec3 offset{0.0f};
    Quat rotation = identityRotation();
    Vec3 halfExtents{0.0f};
  };

  bool collidersChanged() const;
  void rebuildShape();
  void updateMass();
  void addToWorld(btDiscreteDynamicsWorld& world);
  void removeFromWorld(btDiscreteDynamicsWorld& world);
  void recordVersions();

  SceneObject* object_;
  RigidBody* component_;
  CollisionOwner owner_;
  std::vector<Part> parts_;
  std::unique_ptr<btCompoundShape> shape_;
  std::unique_ptr<btRigidBody> bullet_;
  // Box shapes replaced while the world may still hold collision algorithms made for them;
  // freed after the next step.
  std::vector<std::unique_ptr<btBoxShape>> retired_;
  std::vector<ColliderBox> boxes_;
  Vec3 boundsMin_{0.0f};
  Vec3 boundsMax_{0.0f};
  // Scale of the body's object when the boxes were measured (it sizes them).
  Vec3 bodyScale_{1.0f};
  bool inWorld_ = false;
  bool kinematic_ = false;
  bool seenByZones_ = true;
  bool activeBeforeStep_ = false;
  float mass_ = 0.0f;
  std::uint64_t poseVersion_ = 0;
  std::uint64_t velocityVersion_ = 0;
};

} // namespace engine
