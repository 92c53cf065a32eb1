/*
 * Keeps one static Bullet collision object in line with a scene object, through sync. Planes and
 * height fields get their shape when built, while a box waits for its first sync, where the
 * object's scale sizes it. Each sync first settles whether the solid belongs in the world, then
 * renews the box shape if needed, then places the object and adds it. Bullet holds raw pointers to
 * the shape, the samples and the owner record, so all of them stay in the solid and it must leave
 * the world before it dies.
 */
#include "engine/physics/PhysicsSolid.h"

#include "engine/physics/BulletMath.h"
#include "engine/physics/CollisionGroups.h"
#include "engine/physics/ObjectPose.h"

#include "platform/Physics.h"
#include "platform/SceneObject.h"

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <btBulletCollisionCommon.h>

namespace engine {

// The user pointer leads from a Bullet hit back to the scene object, as PhysicsWorld::raycast
// does. It points into this solid, which is neither copied nor moved.
PhysicsSolid::PhysicsSolid(Kind kind, SceneObject& object, std::uint32_t order)
    : kind_(kind), object_(&object), bullet_(std::make_unique<btCollisionObject>()) {
  owner_.party = {&object, order};
  bullet_->setUserPointer(&owner_);
  bullet_->setCollisionFlags(bullet_->getCollisionFlags() | btCollisionObject::CF_STATIC_OBJECT);
}

PhysicsSolid::~PhysicsSolid() = default;

std::unique_ptr<PhysicsSolid> PhysicsSolid::box(SceneObject& object, BoxCollider& collider,
                                                std::uint32_t order) {
  std::unique_ptr<PhysicsSolid> solid(new PhysicsSolid(Kind::Box, object, order));
  solid->collider_ = &collider;
  return solid;
}

std::unique_ptr<PhysicsSolid> PhysicsSolid::plane(SceneObject& object, std::uint32_t order) {
  std::unique_ptr<PhysicsSolid> solid(new PhysicsSolid(Kind::Plane, object, order));
  solid->shape_ = std::make_unique<btStaticPlaneShape>(btVector3(0, 1, 0), 0.0f);
  solid->bullet_->setCollisionShape(solid->shape_.get());
  return solid;
}

std::unique_ptr<PhysicsSolid>
PhysicsSolid::heightField(SceneObject& object, const HeightField& field, std::uint32_t order) {
  std::unique_ptr<PhysicsSolid> solid(new PhysicsSolid(Kind::HeightField, object, order));
  const HeightFieldGrid& grid = solid->grid_.emplace(field);
  // Bullet keeps a pointer to the samples: the grid lives as long as the shape.
  auto shape = std::make_unique<btHeightfieldTerrainShape>(
      grid.cols(), grid.rows(), grid.samples().data(), grid.minHeight(), grid.maxHeight(),
      /*upAxis=*/1, /*flipQuadEdges=*/false);
  // Samples sit on cell corners, so n of them span n - 1 cells: 5 columns over a size of 100 give
  // a spacing of 25. Both counts must be at least 2. Heights keep their scale.
  shape->setLocalScaling(btVector3(grid.sizeX() / static_cast<float>(grid.cols() - 1), 1.0f,
                                   grid.sizeZ() / static_cast<float>(grid.rows() - 1)));
  shape->buildAccelerator();
  solid->shape_ = std::move(shape);
  solid->bullet_->setCollisionShape(solid->shape_.get());
  return solid;
}

bool PhysicsSolid::live() const {
  if (!object_->activeInHierarchy() || object_->removed()) return false;
  return !collider_ || collider_->enabled;
}

void PhysicsSolid::makeShape(btCollisionWorld& world) {
  // A mirrored scale must not give negative extents: size 4 at scale -1 still gives a half extent
  // of 2.
  const Vec3 half = glm::abs(worldScale(*object_) * collider_->size) * 0.5f;
  size_ = collider_->size;
  center_ = collider_->center;
  // Size and centre are noted before this return; otherwise a changed centre alone would look new
  // to every later sync.
  if (shape_ && half == halfExtents_) return;
  // The world's collision algorithms hold the old shape; leaving the world drops them.
  if (inWorld_) leaveWorld(world);
  halfExtents_ = half;
  shape_ = std::make_unique<btBoxShape>(toBullet(half));
  bullet_->setCollisionShape(shape_.get());
}

void PhysicsSolid::place(btCollisionWorld& world) {
  poseVersion_ = worldPoseVersion(*object_);
  const Quat rotation = object_->rotation();
  Vec3 position = object_->position();
  if (kind_ == Kind::Box) {
    position += rotation * (worldScale(*object_) * collider_->center);
  } else if (kind_ == Kind::HeightField) {
    // Bullet centres the height field's shape between its lowest and highest sample.
    position += rotation * Vec3(0.0f, 0.5f * (grid_->minHeight() + grid_->maxHeight()), 0.0f);
  }
  // The position is now final: for samples from 2 to 10 it was raised by 6, which puts the lowest
  // one back at height 2.
  bullet_->setWorldTransform(toBullet(position, rotation));
  bullet_->setInterpolationWorldTransform(bullet_->getWorldTransform());
  if (inWorld_) world.updateSingleAabb(bullet_.get());
}

void PhysicsSolid::sync(btCollisionWorld& world) {
  if (!live()) {
    if (inWorld_) leaveWorld(world);
    return;
  }
  // Must be read before place, which records the new version.
  const bool moved = worldPoseVersion(*object_) != poseVersion_;
  // A box's size, centre and scale are read again when any of them may have changed.
  const bool reshaped = kind_ == Kind::Box && (!shape_ || moved || size_ != collider_->size ||
                                               center_ != collider_->center);
  if (reshaped) makeShape(world);
  if (!inWorld_) {
    // Placed before joining, because Bullet takes the first bounds from the transform. A box whose
    // shape was replaced also comes this way, since makeShape took it out of the world.
    place(world);
    namespace groups = collision_groups;
    world.addCollisionObject(bullet_.get(), groups::kStatic, groups::kFixedMask);
    // Static shapes never wake, so Bullet leaves their bounds alone between moves.
    bullet_->forceActivationState(ISLAND_SLEEPING);
    inWorld_ = true;
  } else if (moved || reshaped) {
    place(world);
  }
}

// Callers check inWorld_ first.
void PhysicsSolid::leaveWorld(btCollisionWorld& world) {
  world.removeCollisionObject(bullet_.get());
  inWorld_ = false;
}

} // namespace engine
