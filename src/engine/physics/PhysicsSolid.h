#pragma once
// A static shape of the scene in the Bullet world: a solid box collider without a body, a
// ground plane or a height field. It follows its object's activity, pose and (for a box) size.

#include "engine/physics/CollisionOwner.h"
#include "engine/physics/HeightFieldGrid.h"

#include "platform/Math.h"

#include <cstdint>
#include <memory>
#include <optional>

class BoxCollider;
class SceneObject;
class btCollisionObject;
class btCollisionShape;
class btCollisionWorld;

namespace engine {

class HeightField;

class PhysicsSolid {
public:
  static std::unique_ptr<PhysicsSolid> box(SceneObject& object, BoxCollider& collider,
                                           std::uint32_t order);
  static std::unique_ptr<PhysicsSolid> plane(SceneObject& object, std::uint32_t order);
  static std::unique_ptr<PhysicsSolid> heightField(SceneObject& object, const HeightField& field,
                                                   std::uint32_t order);
  PhysicsSolid(const PhysicsSolid&) = delete;
  PhysicsSolid& operator=(const PhysicsSolid&) = delete;
  // The world must have let go of it (leaveWorld) first.
  ~PhysicsSolid();

  // Joins or leaves the world with the object's activity (and the collider's enabled flag) and
  // follows moves of the object.
  void sync(btCollisionWorld& world);
  void leaveWorld(btCollisionWorld& world);
  bool inWorld() const noexcept { return inWorld_; }
  SceneObject& object() const noexcept { return *object_; }

private:
  enum class Kind { Box, Plane, HeightField };
  PhysicsSolid(Kind kind, SceneObject& object, std::uint32_t order);
  bool live() const;
  void place(btCollisionWorld& world);
  void makeShape(btCollisionWorld& world);

  Kind kind_;
  SceneObject* object_;
  BoxCollider* collider_ = nullptr;
  std::optional<HeightFieldGrid> grid_;
  CollisionOwner owner_;
  std::unique_ptr<btCollisionShape> shape_;
  std::unique_ptr<btCollisionObject> bullet_;
  Vec3 halfExtents_{0.0f};
  std::uint64_t poseVersion_ = ~std::uint64_t{0};
  Vec3 size_{0.0f};
  Vec3 center_{0.0f};
  bool inWorld_ = false;
};

} // namespace engine
