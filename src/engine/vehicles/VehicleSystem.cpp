/*
 * Runs vehicles in two passes over one shared record per scene, a SceneVehicles made the first
 * time the scene is asked about. The fixed step takes the inputs, sets the wheels, lets Bullet
 * move the bodies, and only then builds rigs and writes speeds. The late pass of each frame turns
 * the state left by those steps into lamps, sounds, moving parts, gauges and a camera position.
 * Both passes rescan the scene before they pick the driven vehicle, which may be null.
 */
#include "engine/vehicles/VehicleSystem.h"

#include "engine/EngineAccess.h"

#include "engine/FrameClock.h"
#include "engine/Scene.h"
#include "engine/physics/BulletPhysics.h"
#include "engine/vehicles/DriverControls.h"
#include "engine/vehicles/RigStepping.h"

#include "platform/SceneObject.h"

namespace engine {

VehicleSystem::VehicleSystem(BulletPhysics& physics, DrivingInputs& inputs)
    : physics_(physics), inputs_(inputs) {}

VehicleSystem::~VehicleSystem() = default;

// Searches by scene address. The records sit behind unique_ptr, so a reference returned here stays
// good when scenes_ grows for another scene.
SceneVehicles& VehicleSystem::vehiclesOf(Scene& scene) {
  for (auto& v : scenes_)
    if (v->scene == &scene) return *v;
  scenes_.push_back(std::make_unique<SceneVehicles>());
  scenes_.back()->scene = &scene;
  return *scenes_.back();
}

void VehicleSystem::step(Scene& scene, double fixedStep) {
  SceneVehicles& v = vehiclesOf(scene);
  v.scan();
  VehicleEntry* driven = v.driven();
  applyPresses(inputs_, v, driven);
  followControls(inputs_, v);
  driveRigs(v, driven, inputs_, static_cast<float>(fixedStep));

  physics_.step(scene, fixedStep);

  // This follows driveRigs, so a rig made here is first driven in the next step.
  buildRigs(v, physics_);
  writeSpeedReadings(v);
}

void VehicleSystem::sceneUnloading(Scene& scene) {
  // The rigs leave Bullet's world before it goes.
  std::erase_if(scenes_, [&](const auto& v) { return v->scene == &scene; });
  ++unloads_;
  physics_.sceneUnloading(scene);
}

void VehicleSystem::afterLateTicks(Scene& scene) {
  SceneVehicles& v = vehiclesOf(scene);
  v.scan();
  const FrameClock& clock = scene.app().clock;
  VehicleEntry* driven = v.driven();
  const bool horn = hornHeld(inputs_);
  for (auto& entry : v.entries) {
    if (entry->object->removed() || !entry->object->activeInHierarchy()) continue;
    // The relay ticks as the driven vehicle's lamps come on and go off.
    if (showLamps(*entry, clock.time()) && entry.get() == driven && tick_) tick_();
    playSounds(*entry, entry.get() == driven, horn);
    moveParts(*entry, clock.deltaTime());
  }
  showTelltales(v, driven);
  showSpeedometers(v, driven);
  if (!driven) return;
  // The camera keeps off static shapes only: the world is there once physics has stepped.
  ChaseCamera::Sweep sweep;
  if (physics_.existingWorld(scene))
    sweep = [this, &scene](Vec3 from, Vec3 to, float radius) {
      return physics_.sweepClear(scene, from, to, radius);
    };
  placeCamera(v, *driven, clock.deltaTime(), sweep);
}

// Looks through the records directly, not through vehiclesOf, so asking creates none. Null also
// covers a vehicle whose entry exists but whose rig is not built yet.
VehicleRig* VehicleSystem::rig(const SceneObject& vehicle) {
  for (auto& v : scenes_)
    if (v->scene == &EngineAccess::scene(vehicle))
      for (auto& entry : v->entries)
        if (entry->object == &vehicle) return entry->rig.get();
  return nullptr;
}

VehicleRig* VehicleSystem::drivenRig(Scene& scene) {
  VehicleEntry* entry = vehiclesOf(scene).driven();
  return entry ? entry->rig.get() : nullptr;
}

GearControl* VehicleSystem::gearControl(Scene& scene) {
  return vehiclesOf(scene).gearControl();
}

DrivingCamera* VehicleSystem::drivingCamera(Scene& scene) {
  return vehiclesOf(scene).drivingCamera();
}

} // namespace engine
