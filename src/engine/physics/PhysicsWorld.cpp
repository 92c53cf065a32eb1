/*
 * Keeps a Bullet dynamics world matched to the scene and answers ray and sweep queries against it.
 * New scene objects are scanned once and their components sorted into bodies, static solids and
 * trigger zones. Each step then pushes solids and bodies into Bullet, simulates, reads the bodies
 * back, and lets the collision and zone passes fill one event queue that is delivered last. Both
 * queries see Bullet's shapes as they were last synced, not scene changes made since.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/Scene.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/CollisionGroups.h"
#include "engine/physics/GroundPlane.h"
#include "engine/physics/HeightField.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsSolid.h"

#include "platform/Physics.h"
#include "platform/SceneObject.h"

#include <btBulletDynamicsCommon.h>

namespace engine {

namespace {
constexpr float kGravity = 9.81f;

// The closest hit that is not the skipped body.
struct ClosestHitSkipping final : btCollisionWorld::ClosestRayResultCallback {
  ClosestHitSkipping(const btVector3& from, const btVector3& to, const btCollisionObject* skip)
      : ClosestRayResultCallback(from, to), skipped(skip) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    // Bullet keeps the collision object in its proxy's client pointer, so the skipped body is
    // rejected before its shape is tested. A null skip leaves only the base class's filter.
    if (skipped && proxy->m_clientObject == skipped) return false;
    return ClosestRayResultCallback::needsCollision(proxy);
  }
  const btCollisionObject* skipped;
};
} // namespace

// Each Bullet part borrows raw pointers to the ones built before it, so the order of the members
// matters. Destruction runs backwards: the solids and bodies would go before world_, which is why
// the destructor detaches them first.
PhysicsWorld::PhysicsWorld(Scene& scene)
    : scene_(scene), configuration_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(configuration_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(),
                                                       solver_.get(), configuration_.get())) {
  // A box meeting a plane or a terrain triangle gets a full set of contact points in its first
  // step of contact; with one point a bus landing flat tips over a corner and slides away.
  auto& defaults = static_cast<btDefaultCollisionConfiguration&>(*configuration_);
  defaults.setPlaneConvexMultipointIterations();
  defaults.setConvexConvexMultipointIterations();
  world_->setGravity(btVector3(0.0f, -kGravity, 0.0f));
  // Static shapes update their bounds themselves when they move.
  world_->setForceUpdateAllAabbs(false);
}

PhysicsWorld::~PhysicsWorld() {
  // Bullet's world must let go of everything before the bodies and shapes go.
  for (auto& body : bodies_)
    body->dropFromWorld(*world_);
  for (auto& solid : solids_)
    if (solid->inWorld()) solid->leaveWorld(*world_);
}

// The search starts at the object itself and climbs through its parents, so with nested bodies a
// collider belongs to the closest one. Null means no body is above it.
PhysicsBody* PhysicsWorld::nearestBody(const SceneObject& object) const {
  for (const SceneObject* o = &object; o; o = o->parent())
    if (auto it = bodyOf_.find(o); it != bodyOf_.end()) return it->second;
  return nullptr;
}

// The RigidBody is registered before the colliders are looked at; otherwise a collider on the same
// object would miss its own body and become a static solid or join a body further up.
void PhysicsWorld::adopt(SceneObject& object, std::uint32_t order) {
  if (auto* component = object.get<RigidBody>()) {
    auto body = std::make_unique<PhysicsBody>(object, *component, order);
    // The map holds a plain pointer to a heap object owned by bodies_, so it stays valid when that
    // vector grows.
    bodyOf_[&object] = body.get();
    bodies_.push_back(std::move(body));
  }
  for (const auto& c : object.components()) {
    if (auto* box = dynamic_cast<BoxCollider*>(c.get())) {
      PhysicsBody* owner = nearestBody(object);
      // A trigger becomes a zone with or without a body; owner may be null here.
      if (box->trigger)
        zones_.add(object, *box, owner);
      else if (owner)
        owner->addCollider(object, *box, order);
      else
        solids_.push_back(PhysicsSolid::box(object, *box, order));
    } else if (dynamic_cast<GroundPlane*>(c.get())) {
      solids_.push_back(PhysicsSolid::plane(object, order));
    } else if (auto* field = dynamic_cast<HeightField*>(c.get())) {
      solids_.push_back(PhysicsSolid::heightField(object, *field, order));
    }
  }
}

void PhysicsWorld::scanNewObjects() {
  // Parents are made before their children, so a body is known before its colliders.
  const auto& objects = scene_.objects();
  // scanned_ persists between calls: with 10 objects scanned and 13 present, only indices 10 to 12
  // are adopted. An object already removed when its turn comes is passed over for good. The index
  // doubles as the order number given to bodies and solids.
  for (; scanned_ < objects.size(); ++scanned_) {
    SceneObject& object = *objects[scanned_];
    if (!object.removed()) adopt(object, static_cast<std::uint32_t>(scanned_));
  }
}

void PhysicsWorld::step(float seconds) {
  scanNewObjects();
  for (auto& solid : solids_)
    solid->sync(*world_);
  for (auto& body : bodies_)
    body->syncBeforeStep(*world_, seconds);
  // The fixed step equals the elapsed time, so Bullet runs exactly one substep and carries no
  // remainder into the next call.
  world_->stepSimulation(seconds, 1, seconds);
  for (auto& body : bodies_)
    body->syncAfterStep();
  // Both passes need the poses the step has just produced, and both only queue. Delivery comes
  // last, so no report goes out while the bodies are still being synced.
  collisions_.update(*dispatcher_, events_);
  zones_.update(bodies_, events_);
  events_.deliver(scene_);
}

PhysicsBody* PhysicsWorld::body(const SceneObject& object) {
  auto it = bodyOf_.find(&object);
  return it == bodyOf_.end() ? nullptr : it->second;
}

void PhysicsWorld::teleport(SceneObject& object, Vec3 position, Quat rotation) {
  if (PhysicsBody* b = body(object)) {
    b->placeAtRest(*world_, position, rotation);
    return;
  }
  // Without a known body the pose goes straight to the scene object. A RigidBody that has not been
  // scanned yet still loses its velocity, to match placing a body at rest.
  object.setPosition(position);
  object.setRotation(rotation);
  if (auto* component = object.get<RigidBody>()) component->setVelocity(Vec3(0.0f));
}

std::optional<RayHit> PhysicsWorld::raycast(Vec3 from, Vec3 to, const SceneObject* skipBody) {
  if (scanned_ < scene_.objects().size()) {
    // Asked before the step that would take them in: the new static shapes count already.
    scanNewObjects();
    // Only solids are synced here; a body found by this scan waits for the next step's
    // syncBeforeStep.
    for (auto& solid : solids_)
      solid->sync(*world_);
  }
  const btCollisionObject* skipped = nullptr;
  // The lookup takes the exact object and does not climb to parents, so passing a child of a body
  // skips nothing.
  if (skipBody)
    if (auto it = bodyOf_.find(skipBody); it != bodyOf_.end()) skipped = &it->second->bullet();
  ClosestHitSkipping hit(toBullet(from), toBullet(to), skipped);
  world_->rayTest(toBullet(from), toBullet(to), hit);
  if (!hit.hasHit() || !hit.m_collisionObject) return std::nullopt;
  // The cast relies on user pointers in this world pointing to a CollisionOwner. A closest hit
  // without one counts as no hit, even if another shape lies behind it.
  const auto* owner = static_cast<const CollisionOwner*>(hit.m_collisionObject->getUserPointer());
  if (!owner) return std::nullopt;
  return RayHit{owner->party.object, toGlm(hit.m_hitPointWorld), toGlm(hit.m_hitNormalWorld),
                hit.m_closestHitFraction};
}

float PhysicsWorld::sweepClear(Vec3 from, Vec3 to, float radius) {
  // A segment this short has no usable direction to sweep along, so it counts as clear.
  if (distance(from, to) < 1e-4f) return 1.0f;
  btSphereShape ball(radius);
  const btTransform start = toBullet(from, identityRotation());
  const btTransform end = toBullet(to, identityRotation());
  btCollisionWorld::ClosestConvexResultCallback hit(start.getOrigin(), end.getOrigin());
  // Bullet wants both sides' filters to agree, so the ball poses as a dynamic shape and asks for
  // static ones only.
  hit.m_collisionFilterGroup = collision_groups::kDynamic;
  hit.m_collisionFilterMask = collision_groups::kStatic;
  world_->convexSweepTest(&ball, start, end, hit);
  return hit.hasHit() ? static_cast<float>(hit.m_closestHitFraction) : 1.0f;
}

} // namespace engine
