#pragma once
// The Bullet world of one scene and the scene's physics objects in it: bodies, static shapes
// and trigger zones. Objects are found by walking the scene's objects once; objects made later
// are picked up when the scene's object count grows. Components added to an object after
// physics has seen it are not picked up.

#include "engine/physics/BodyState.h"
#include "engine/physics/CollisionReports.h"
#include "engine/physics/ContactEvents.h"
#include "engine/physics/TriggerZones.h"

#include "platform/Math.h"

#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

class SceneObject;
class btBroadphaseInterface;
class btCollisionConfiguration;
class btCollisionDispatcher;
class btConstraintSolver;
class btDiscreteDynamicsWorld;

namespace engine {

class PhysicsBody;
class PhysicsSolid;
class Scene;

class PhysicsWorld {
public:
  explicit PhysicsWorld(Scene& scene);
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;
  ~PhysicsWorld();

  // One fixed step: scene to Bullet, one Bullet substep, Bullet to scene, then the step's
  // trigger and collision reports to the behaviours.
  void step(float seconds);
  // The body of the object (the object itself carries the RigidBody), once physics has seen it.
  PhysicsBody* body(const SceneObject& object);
  void teleport(SceneObject& object, Vec3 position, Quat rotation);
  // The first solid shape on the segment, skipping the given body's object; zones never count.
  std::optional<RayHit> raycast(Vec3 from, Vec3 to, const SceneObject* skipBody);
  // How far along the segment (0 to 1) a ball of the radius goes before it meets a static
  // shape (a wall, a pole, the ground); 1 when nothing is in the way. Bodies never count.
  float sweepClear(Vec3 from, Vec3 to, float radius);
  btDiscreteDynamicsWorld& bullet() noexcept { return *world_; }
  std::size_t bodyCount() const noexcept { return bodies_.size(); }
  std::size_t solidCount() const noexcept { return solids_.size(); }
  std::size_t zoneCount() const noexcept { return zones_.size(); }

private:
  void scanNewObjects();
  void adopt(SceneObject& object, std::uint32_t order);
  PhysicsBody* nearestBody(const SceneObject& object) const;

  Scene& scene_;
  std::unique_ptr<btCollisionConfiguration> configuration_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btBroadphaseInterface> broadphase_;
  std::unique_ptr<btConstraintSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> world_;
  std::vector<std::unique_ptr<PhysicsBody>> bodies_;
  std::unordered_map<const SceneObject*, PhysicsBody*> bodyOf_;
  std::vector<std::unique_ptr<PhysicsSolid>> solids_;
  TriggerZones zones_;
  CollisionReports collisions_;
  ContactEvents events_;
  std::size_t scanned_ = 0;
};

} // namespace engine
