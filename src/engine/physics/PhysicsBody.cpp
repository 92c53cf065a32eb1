/*
 * Keeps a Bullet rigid body and a scene object in agreement around each physics step.
 * syncBeforeStep carries scene changes to Bullet: it rebuilds the compound when a collider differs
 * from its last measurement, joins or leaves the world, and applies poses and velocities set by
 * code. syncAfterStep carries the simulated result back and measures the world boxes. Version
 * counters recorded after the class's own writes tell those from writes by code, so the order of
 * writing and recording matters.
 */
#include "engine/physics/PhysicsBody.h"

#include "engine/EngineAccess.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/CollisionGroups.h"
#include "engine/physics/CornerContacts.h"
#include "engine/physics/ObjectPose.h"
#include "engine/physics/UnseenByZones.h"

#include "platform/Physics.h"
#include "platform/SceneObject.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

namespace engine {

namespace {
// Rotation slows a little by itself, as in the common engines (their default angular drag).
constexpr float kAngularDamping = 0.05f;
// Bullet takes a mass of zero as immovable, so a dynamic body given 0 or less gets this instead.
constexpr float kLeastMass = 1e-4f;

bool carrierLive(const SceneObject& carrier, const BoxCollider& collider) {
  return collider.enabled && carrier.activeInHierarchy() && !carrier.removed();
}
} // namespace

// Without a motion state (nullptr), poses pass only through the sync methods and placeAtRest. Mass
// 1 and its inertia are placeholders until addToWorld calls updateMass.
PhysicsBody::PhysicsBody(SceneObject& object, RigidBody& body, std::uint32_t order)
    : object_(&object), component_(&body),
      shape_(std::make_unique<btCompoundShape>(/*enableDynamicAabbTree=*/false)) {
  owner_.party = {&object, order};
  btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, shape_.get(),
                                                btVector3(1.0f, 1.0f, 1.0f));
  info.m_linearDamping = 0.0f; // drag is applied by syncBeforeStep, with the common formula
  info.m_angularDamping = kAngularDamping;
  bullet_ = std::make_unique<btRigidBody>(info);
  // Bullet keeps this raw address, so the PhysicsBody must stay where it is in memory; the deleted
  // copy operations also rule out moves.
  bullet_->setUserPointer(&owner_);
  seenByZones_ = object.get<UnseenByZones>() == nullptr;
}

PhysicsBody::~PhysicsBody() = default;

// Only notes the collider: a new part starts as not live, so the next collidersChanged sees a live
// collider as a change and rebuildShape makes its box.
void PhysicsBody::addCollider(SceneObject& carrier, BoxCollider& collider, std::uint32_t order) {
  Part part;
  part.carrier = &carrier;
  part.collider = &collider;
  part.order = order;
  parts_.push_back(std::move(part));
}

void PhysicsBody::roundCorners(float radius) {
  owner_.cornerRadius = radius;
  roundCornerContacts(*bullet_);
}

bool PhysicsBody::collidersChanged() const {
  // poseVersionBelow stops short of the body's own object, so moving the body rebuilds nothing;
  // its scale, which sizes the boxes, needs this separate test.
  if (!parts_.empty() && worldScale(*object_) != bodyScale_) return true;
  for (const Part& p : parts_) {
    const bool live = carrierLive(*p.carrier, *p.collider);
    if (live != p.live) return true;
    if (!live) continue;
    if (p.size != p.collider->size || p.center != p.collider->center ||
        p.poseVersion != poseVersionBelow(*p.carrier, *object_))
      return true;
  }
  return false;
}

void PhysicsBody::rebuildShape() {
  while (shape_->getNumChildShapes() > 0)
    shape_->removeChildShapeByIndex(shape_->getNumChildShapes() - 1);
  owner_.children.clear();
  bodyScale_ = worldScale(*object_);
  const Vec3 bodyPosition = object_->position();
  const Quat toBody = glm::inverse(object_->rotation());
  for (Part& p : parts_) {
    p.live = carrierLive(*p.carrier, *p.collider);
    if (!p.live) continue;
    p.size = p.collider->size;
    p.center = p.collider->center;
    p.poseVersion = poseVersionBelow(*p.carrier, *object_);
    const Vec3 scale = worldScale(*p.carrier);
    const Quat carrierRotation = p.carrier->rotation();
    // With a carrier scaled (2, 1, 1), a box of size (1, 1, 1) centred at (0.5, 0, 0) sits 1 along
    // the carrier's x with half extents (1, 0.5, 0.5). The absolute value below keeps extents
    // positive under a mirroring scale.
    const Vec3 worldCenter = p.carrier->position() + carrierRotation * (scale * p.center);
    const Vec3 half = glm::abs(scale * p.size) * 0.5f;
    p.offset = toBody * (worldCenter - bodyPosition);
    p.rotation = glm::normalize(toBody * carrierRotation);
    if (!p.shape || p.halfExtents != half) {
      if (p.shape) retired_.push_back(std::move(p.shape));
      p.shape = std::make_unique<btBoxShape>(toBullet(half));
    }
    p.halfExtents = half;
    shape_->addChildShape(toBullet(p.offset, p.rotation), p.shape.get());
    // Entry i must describe compound child i, since CollisionOwner::child looks carriers up by
    // child index; dead parts are skipped in both.
    owner_.children.push_back({p.carrier, p.order});
  }
}

void PhysicsBody::updateMass() {
  // Kept unclamped because syncBeforeStep compares it with the component: storing kLeastMass for a
  // mass of 0 would look like a change at every step.
  mass_ = component_->mass;
  if (kinematic_) {
    bullet_->setMassProps(0.0f, btVector3(0.0f, 0.0f, 0.0f));
  } else {
    const float mass = std::max(component_->mass, kLeastMass);
    // Per axis m / 12 * (1 + 1) = m / 6, so a mass of 3 gives 0.5.
    btVector3 inertia(mass / 6.0f, mass / 6.0f, mass / 6.0f); // a unit cube when box-less
    if (shape_->getNumChildShapes() > 0) shape_->calculateLocalInertia(mass, inertia);
    bullet_->setMassProps(mass, inertia);
  }
  bullet_->updateInertiaTensor();
}

void PhysicsBody::addToWorld(btDiscreteDynamicsWorld& world) {
  namespace groups = collision_groups;
  // Replaces just these two bits: the callback flag set by roundCorners must survive each
  // rejoining.
  int flags = bullet_->getCollisionFlags() &
              ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
  if (kinematic_) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  bullet_->setCollisionFlags(flags);
  updateMass();
  // Bullet derives no velocity for a sleeping kinematic body, so such a body must not deactivate;
  // a dynamic one joins awake.
  bullet_->forceActivationState(kinematic_ ? DISABLE_DEACTIVATION : ACTIVE_TAG);
  bullet_->setDeactivationTime(0.0f);
  int group = kinematic_ ? groups::kKinematic : groups::kDynamic;
  int mask = kinematic_ ? groups::kFixedMask : groups::kDynamicMask;
  if (shape_->getNumChildShapes() == 0) group = mask = groups::kNothing;
  world.addRigidBody(bullet_.get(), group, mask);
  inWorld_ = true;
}

void PhysicsBody::removeFromWorld(btDiscreteDynamicsWorld& world) {
  world.removeRigidBody(bullet_.get());
  inWorld_ = false;
}

void PhysicsBody::recordVersions() {
  poseVersion_ = worldPoseVersion(*object_);
  velocityVersion_ = EngineAccess::velocityVersion(*component_);
}

void PhysicsBody::syncBeforeStep(btDiscreteDynamicsWorld& world, float step) {
  if (!object_->activeInHierarchy() || object_->removed()) {
    if (inWorld_) leaveWorld(world);
    return;
  }
  const bool shapeChanged = collidersChanged();
  if (shapeChanged) rebuildShape();
  // Read from the broadphase, not from the shape, which may just have been rebuilt: the group
  // still dates from the last joining, when addToWorld gave 0 to a body without boxes.
  const bool hadColliders = inWorld_ && bullet_->getBroadphaseHandle() &&
                            bullet_->getBroadphaseHandle()->m_collisionFilterGroup != 0;
  const bool hasColliders = shape_->getNumChildShapes() > 0;

  if (!inWorld_) {
    // Joining (first seen, or activated again): at the object's pose, at rest unless code has
    // set a velocity since the body left.
    kinematic_ = component_->kinematic;
    const btTransform pose = toBullet(object_->position(), object_->rotation());
    bullet_->setWorldTransform(pose);
    bullet_->setInterpolationWorldTransform(pose);
    const bool velocitySet =
        EngineAccess::velocityVersion(*component_) != velocityVersion_ && !kinematic_;
    bullet_->setLinearVelocity(velocitySet ? toBullet(component_->velocity()) : btVector3(0, 0, 0));
    bullet_->setAngularVelocity(btVector3(0, 0, 0));
    bullet_->clearForces();
    if (!velocitySet) component_->setVelocity(Vec3(0.0f));
    addToWorld(world);
    recordVersions();
  } else {
    // Group and mask are handed over only on joining, so a body that changes kind, gains its first
    // box or loses its last is taken out and added again.
    if (component_->kinematic != kinematic_ || hadColliders != hasColliders) {
      removeFromWorld(world);
      if (component_->kinematic != kinematic_) {
        // Made kinematic, or released: either way from rest.
        kinematic_ = component_->kinematic;
        bullet_->setLinearVelocity(btVector3(0, 0, 0));
        bullet_->setAngularVelocity(btVector3(0, 0, 0));
        component_->setVelocity(Vec3(0.0f));
        velocityVersion_ = EngineAccess::velocityVersion(*component_);
      }
      addToWorld(world);
    } else if (shapeChanged) {
      updateMass();
      world.updateSingleAabb(bullet_.get());
      bullet_->activate(true);
    } else if (component_->mass != mass_) {
      updateMass();
    }
    if (worldPoseVersion(*object_) != poseVersion_) {
      // Set by code or a tween since the last step: the body is placed there.
      const btTransform pose = toBullet(object_->position(), object_->rotation());
      bullet_->setWorldTransform(pose);
      if (!kinematic_) {
        // A kinematic body keeps its previous pose here so Bullet derives its velocity.
        bullet_->setInterpolationWorldTransform(pose);
        bullet_->activate(true);
      }
      world.updateSingleAabb(bullet_.get());
      poseVersion_ = worldPoseVersion(*object_);
    }
    if (EngineAccess::velocityVersion(*component_) != velocityVersion_) {
      if (!kinematic_) {
        bullet_->setLinearVelocity(toBullet(component_->velocity()));
        bullet_->activate(true);
      }
      velocityVersion_ = EngineAccess::velocityVersion(*component_);
    }
  }
  if (!kinematic_ && bullet_->isActive()) {
    const float drag = std::max(component_->drag, 0.0f);
    // Drag 2 over a step of 0.02 divides the speed by 1.04, so 10 becomes about 9.62. The factor
    // stays positive however large the drag, so drag cannot reverse the motion.
    bullet_->setLinearVelocity(bullet_->getLinearVelocity() * (1.0f / (1.0f + drag * step)));
  }
  // Lets syncAfterStep write the final pose of a body that falls asleep during the step, while one
  // asleep throughout is left alone.
  activeBeforeStep_ = bullet_->isActive();
}

void PhysicsBody::syncAfterStep() {
  retired_.clear();
  boxes_.clear();
  if (!inWorld_) return;
  const btTransform& pose = bullet_->getWorldTransform();
  if (kinematic_) {
    if (component_->velocity() != Vec3(0.0f)) component_->setVelocity(Vec3(0.0f));
  } else if (activeBeforeStep_ || bullet_->isActive()) {
    object_->setPosition(toGlm(pose.getOrigin()));
    object_->setRotation(toGlm(pose.getRotation()));
    component_->setVelocity(toGlm(bullet_->getLinearVelocity()));
  }
  // Must follow the writes above, or the next syncBeforeStep would take simulated motion for a
  // pose set by code and wake the body every time, keeping it from ever falling asleep.
  recordVersions();

  const Vec3 position = toGlm(pose.getOrigin());
  const Quat rotation = toGlm(pose.getRotation());
  for (const Part& p : parts_) {
    if (!p.live) continue;
    // Offsets are in the body's frame: a body at (10, 0, 0) turned 90 degrees about y puts a box
    // with offset (0, 0, 1) at (11, 0, 0).
    boxes_.push_back(
        {OrientedBox::at(position + rotation * p.offset, rotation * p.rotation, p.halfExtents),
         {p.carrier, p.order}});
  }
  // Without boxes the bounds keep their earlier values, so they mean something only while
  // colliderBoxes() is not empty.
  if (boxes_.empty()) return;
  boundsMin_ = boxes_.front().box.boundsMin();
  boundsMax_ = boxes_.front().box.boundsMax();
  for (const ColliderBox& b : boxes_) {
    boundsMin_ = glm::min(boundsMin_, b.box.boundsMin());
    boundsMax_ = glm::max(boundsMax_, b.box.boundsMax());
  }
}

void PhysicsBody::leaveWorld(btDiscreteDynamicsWorld& world) {
  removeFromWorld(world);
  boxes_.clear();
  // Out of the world it is at rest; a velocity code sets from now on is kept for its return.
  component_->setVelocity(Vec3(0.0f));
  velocityVersion_ = EngineAccess::velocityVersion(*component_);
}

void PhysicsBody::dropFromWorld(btDiscreteDynamicsWorld& world) {
  if (inWorld_) removeFromWorld(world);
}

void PhysicsBody::placeAtRest(btDiscreteDynamicsWorld& world, Vec3 position, Quat rotation) {
  object_->setPosition(position);
  object_->setRotation(rotation);
  component_->setVelocity(Vec3(0.0f));
  if (!inWorld_) return;
  const btTransform pose = toBullet(object_->position(), object_->rotation());
  bullet_->setWorldTransform(pose);
  // Moved along with the world transform even for a kinematic body, so Bullet derives no velocity
  // from the jump.
  bullet_->setInterpolationWorldTransform(pose);
  bullet_->setLinearVelocity(btVector3(0, 0, 0));
  bullet_->setAngularVelocity(btVector3(0, 0, 0));
  bullet_->clearForces();
  bullet_->activate(true);
  world.updateSingleAabb(bullet_.get());
  recordVersions();
}

bool PhysicsBody::sleeping() const {
  return inWorld_ && bullet_->getActivationState() == ISLAND_SLEEPING;
}

// Answers from the boxes of the last syncAfterStep; leaveWorld clears them, so it is false from
// then on.
bool PhysicsBody::carriesLiveCollider(const SceneObject& carrier) const {
  return std::any_of(boxes_.begin(), boxes_.end(),
                     [&](const ColliderBox& b) { return b.carrier.object == &carrier; });
}

} // namespace engine
