#pragma once
// The game's physics on Bullet: one world per scene, made at the scene's first step and dropped
// when the scene unloads. The runtime steps it; scripts and tools use the rest.

#include "engine/Runtime.h"
#include "engine/physics/BodyState.h"

#include "platform/Math.h"

#include <memory>
#include <optional>
#include <utility>
#include <vector>

class SceneObject;

namespace engine {

class PhysicsWorld;
class Scene;

class BulletPhysics final : public PhysicsStepper {
public:
  BulletPhysics();
  BulletPhysics(const BulletPhysics&) = delete;
  BulletPhysics& operator=(const BulletPhysics&) = delete;
  ~BulletPhysics() override;

  void step(Scene& scene, double fixedStep) override;
  void sceneUnloading(Scene& scene) override;

  // Places a body at the pose at rest; a zone it lands in reports it at the next step.
  void teleport(SceneObject& body, Vec3 position, Quat rotation);
  // The state of an object's RigidBody; nothing when it has none.
  std::optional<BodyState> bodyState(const SceneObject& body) const;
  // The first solid shape on the segment from one point to another (zones never count),
  // skipping the body of skipBody (a vehicle probing under itself).
  std::optional<RayHit> raycast(Scene& scene, Vec3 from, Vec3 to,
                                const SceneObject* skipBody = nullptr);
  // How far along the segment (0 to 1) a ball of the radius goes clear of static shapes.
  float sweepClear(Scene& scene, Vec3 from, Vec3 to, float radius);
  // The scene's world, made on first use: engine code that works with Bullet itself.
  PhysicsWorld& world(Scene& scene);
  PhysicsWorld* existingWorld(const Scene& scene) const;

private:
  std::vector<std::pair<const Scene*, std::unique_ptr<PhysicsWorld>>> worlds_;
};

} // namespace engine
