/*
 * Carries input into the vehicles' physics rigs before a step and brings rigs and speeds back
 * after it. The functions share the entries of SceneVehicles, where a vehicle may wait without a
 * rig: driving skips it, building tries it again on the next call, and its speed reads 0.
 */
#include "engine/vehicles/RigStepping.h"

#include "engine/EngineAccess.h"

#include "engine/physics/BulletPhysics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/vehicles/SceneVehicles.h"

#include "platform/VehicleKit.h"

#include <btBulletDynamicsCommon.h>

#include <cmath>

namespace engine {

void driveRigs(SceneVehicles& v, VehicleEntry* driven, const DrivingInputs& inputs,
               float fixedStep) {
  HeldControls held;
  held.throttle = inputs.held(DrivingInput::Throttle);
  held.brake = inputs.held(DrivingInput::Brake);
  held.left = inputs.held(DrivingInput::Left);
  held.right = inputs.held(DrivingInput::Right);
  held.handbrake = inputs.held(DrivingInput::Handbrake);
  held.steering = inputs.steering();
  // Fetched before the loop because gearControl() scans the scene and may append to v.entries,
  // which would invalidate the iteration.
  const GearControl* gear = v.gearControl();
  for (auto& entry : v.entries) {
    if (!entry->rig) continue;
    if (entry.get() == driven)
      entry->rig->drive(held, gear ? gear->position : Gear::Drive, fixedStep);
    else
      entry->rig->park(fixedStep);
  }
}

void buildRigs(SceneVehicles& v, BulletPhysics& physics) {
  PhysicsWorld* world = physics.existingWorld(*v.scene);
  if (!world) return;
  for (auto& entry : v.entries)
    if (!entry->rig)
      if (PhysicsBody* body = world->body(*entry->object))
        entry->rig = std::make_unique<VehicleRig>(*body, world->bullet(), entry->setup);
}

void writeSpeedReadings(SceneVehicles& v) {
  // The reading has no sign: rolling back at 5 m/s shows 18 km/h.
  for (auto& entry : v.entries)
    EngineAccess::setSpeedReading(
        *entry->vehicle, entry->rig ? std::abs(entry->rig->forwardSpeed()) * kKmhPerMs : 0.0f);
}

} // namespace engine
