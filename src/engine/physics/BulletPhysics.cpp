/*
 * Keeps a PhysicsWorld for each scene that needed one, found by the scene's address, and passes
 * steps, rays and sweeps on to it. Those calls make the world when there is none; teleport and
 * bodyState only look for one and fall back on the object and its RigidBody.
 */
#include "engine/physics/BulletPhysics.h"

#include "engine/EngineAccess.h"

#include "engine/Scene.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"

#include "platform/Physics.h"
#include "platform/SceneObject.h"

#include <algorithm>

namespace engine {

BulletPhysics::BulletPhysics() = default;
// Defined here, where PhysicsWorld is a complete type, as destroying the unique_ptrs in worlds_
// needs.
BulletPhysics::~BulletPhysics() = default;

PhysicsWorld* BulletPhysics::existingWorld(const Scene& scene) const {
  for (const auto& [owner, world] : worlds_)
    if (owner == &scene) return world.get();
  return nullptr;
}

// The world sits behind a unique_ptr, so the reference stays good when worlds_ grows, until the
// scene unloads.
PhysicsWorld& BulletPhysics::world(Scene& scene) {
  if (PhysicsWorld* w = existingWorld(scene)) return *w;
  worlds_.emplace_back(&scene, std::make_unique<PhysicsWorld>(scene));
  return *worlds_.back().second;
}

void BulletPhysics::step(Scene& scene, double fixedStep) {
  world(scene).step(static_cast<float>(fixedStep));
}

void BulletPhysics::sceneUnloading(Scene& scene) {
  // Entries are matched by address, so one left behind could be taken for the world of a later
  // scene at that address.
  std::erase_if(worlds_, [&](const auto& entry) { return entry.first == &scene; });
}

void BulletPhysics::teleport(SceneObject& body, Vec3 position, Quat rotation) {
  if (PhysicsWorld* w = existingWorld(EngineAccess::scene(body))) {
    w->teleport(body, position, rotation);
    return;
  }
  body.setPosition(position);
  body.setRotation(rotation);
  if (auto* component = body.get<RigidBody>()) component->setVelocity(Vec3(0.0f));
}

std::optional<BodyState> BulletPhysics::bodyState(const SceneObject& body) const {
  const auto* component = body.get<RigidBody>();
  if (!component) return std::nullopt;
  BodyState state;
  state.position = body.position();
  state.rotation = body.rotation();
  state.velocity = component->velocity();
  state.mass = component->mass;
  state.drag = component->drag;
  state.kinematic = component->kinematic;
  // Without a world both flags stay false, and the rest still comes from the object and its
  // component.
  if (PhysicsWorld* w = existingWorld(EngineAccess::scene(body)))
    if (const PhysicsBody* b = w->body(body)) {
      state.inWorld = b->inWorld();
      state.sleeping = b->sleeping();
    }
  return state;
}

float BulletPhysics::sweepClear(Scene& scene, Vec3 from, Vec3 to, float radius) {
  return world(scene).sweepClear(from, to, radius);
}

std::optional<RayHit> BulletPhysics::raycast(Scene& scene, Vec3 from, Vec3 to,
                                             const SceneObject* skipBody) {
  return world(scene).raycast(from, to, skipBody);
}

} // namespace engine
