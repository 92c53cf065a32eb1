#include "engine/vehicles/VehicleSystem.h"

#include "engine/FrameClock.h"
#include "engine/Scene.h"
#include "engine/physics/BulletPhysics.h"
#include "engine/physics/DrivenVehicle.h"
#include "engine/physics/PhysicsWorld.h"

#include "platform/Physics.h"
#include "platform/SceneObject.h"
#include "platform/Sound.h"
#include "platform/VehicleKit.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kKmh = 3.6f;

Gear nextGear(Gear gear) {
  switch (gear) {
  case Gear::Drive:
    return Gear::Neutral;
  case Gear::Neutral:
    return Gear::Reverse;
  case Gear::Reverse:
    return Gear::Drive;
  }
  return Gear::Drive;
}

Indicator toggled(Indicator current, Indicator side) {
  return current == side ? Indicator::Off : side;
}

void showOnly(const std::vector<SceneObject*>& lamps, bool lit) {
  for (SceneObject* lamp : lamps)
    if (!lamp->removed() && lamp->activeSelf() != lit) lamp->setActive(lit);
}

} // namespace

VehicleSystem::VehicleSystem(BulletPhysics& physics, DrivingInputs& inputs)
    : physics_(physics), inputs_(inputs) {}

VehicleSystem::~VehicleSystem() = default;

VehicleSystem::SceneVehicles& VehicleSystem::vehiclesOf(Scene& scene) {
  for (auto& v : scenes_)
    if (v->scene == &scene) return *v;
  scenes_.push_back(std::make_unique<SceneVehicles>());
  scenes_.back()->scene = &scene;
  return *scenes_.back();
}

void VehicleSystem::scan(SceneVehicles& v) {
  const auto& objects = v.scene->objects();
  for (; v.scanned < objects.size(); ++v.scanned) {
    SceneObject& object = *objects[v.scanned];
    if (object.removed()) continue;
    if (auto* gear = object.get<GearControl>()) v.gears.push_back(gear);
    if (auto* camera = object.get<DrivingCamera>()) v.cameras.push_back(camera);
    auto* vehicle = object.get<Vehicle>();
    if (!vehicle || !object.get<RigidBody>()) continue;
    auto entry = std::make_unique<Entry>();
    entry->object = &object;
    entry->vehicle = vehicle;
    entry->setup = readVehicleSetup(object, v.scene->app().failures);
    v.entries.push_back(std::move(entry));
  }
}

void VehicleSystem::buildRigs(SceneVehicles& v) {
  PhysicsWorld* world = physics_.existingWorld(*v.scene);
  if (!world) return;
  for (auto& entry : v.entries)
    if (!entry->rig)
      if (PhysicsBody* body = world->body(*entry->object))
        entry->rig = std::make_unique<VehicleRig>(*body, world->bullet(), entry->setup);
}

VehicleSystem::Entry* VehicleSystem::drivenEntry(SceneVehicles& v) {
  SceneObject* driven = drivenVehicle(*v.scene);
  if (!driven) return nullptr;
  for (auto& entry : v.entries)
    if (entry->object == driven) return entry.get();
  return nullptr;
}

void VehicleSystem::takePresses(SceneVehicles& v, Entry* driven) {
  const int left = inputs_.takePresses(DrivingInput::IndicatorLeft);
  const int right = inputs_.takePresses(DrivingInput::IndicatorRight);
  const int hazard = inputs_.takePresses(DrivingInput::Hazard);
  const int gear = inputs_.takePresses(DrivingInput::Gear);
  const int camera = inputs_.takePresses(DrivingInput::Camera);
  if (!driven) return;
  Indicator& indicator = driven->vehicle->indicator;
  for (int i = 0; i < left; ++i)
    indicator = toggled(indicator, Indicator::Left);
  for (int i = 0; i < right; ++i)
    indicator = toggled(indicator, Indicator::Right);
  for (int i = 0; i < hazard; ++i)
    indicator = toggled(indicator, Indicator::Hazard);
  if (GearControl* control = gearControl(*v.scene))
    for (int i = 0; i < gear; ++i)
      control->position = nextGear(control->position);
  if (DrivingCamera* cam = drivingCamera(*v.scene))
    for (int i = 0; i < camera; ++i)
      cam->mode =
          cam->mode == CameraMode::ThirdPerson ? CameraMode::FirstPerson : CameraMode::ThirdPerson;
}

void VehicleSystem::step(Scene& scene, double fixedStep) {
  SceneVehicles& v = vehiclesOf(scene);
  scan(v);
  Entry* driven = drivenEntry(v);
  takePresses(v, driven);
  const auto step = static_cast<float>(fixedStep);
  HeldControls held;
  held.throttle = inputs_.held(DrivingInput::Throttle);
  held.brake = inputs_.held(DrivingInput::Brake);
  held.left = inputs_.held(DrivingInput::Left);
  held.right = inputs_.held(DrivingInput::Right);
  held.handbrake = inputs_.held(DrivingInput::Handbrake);
  const GearControl* gear = gearControl(scene);
  for (auto& entry : v.entries) {
    if (!entry->rig) continue;
    if (entry.get() == driven)
      entry->rig->drive(held, gear ? gear->position : Gear::Drive, step);
    else
      entry->rig->park(step);
  }

  physics_.step(scene, fixedStep);

  buildRigs(v);
  for (auto& entry : v.entries)
    entry->vehicle->setSpeedReading(entry->rig ? std::abs(entry->rig->forwardSpeed()) * kKmh
                                               : 0.0f);
}

void VehicleSystem::sceneUnloading(Scene& scene) {
  // The rigs leave Bullet's world before it goes.
  std::erase_if(scenes_, [&](const auto& v) { return v->scene == &scene; });
  ++unloads_;
  physics_.sceneUnloading(scene);
}

void VehicleSystem::showLamps(const Entry& entry, double time) {
  const bool lit = std::fmod(time * kBlinkHz, 1.0) < 0.5;
  const Indicator indicator = entry.vehicle->indicator;
  const bool hazard = indicator == Indicator::Hazard;
  showOnly(entry.setup.leftLamps, lit && (hazard || indicator == Indicator::Left));
  showOnly(entry.setup.rightLamps, lit && (hazard || indicator == Indicator::Right));
}

void VehicleSystem::playSounds(Entry& entry, bool driven) {
  if (Sound* horn = entry.setup.horn) {
    const bool wanted = driven && inputs_.held(DrivingInput::Horn);
    if (wanted && !entry.hornOn) horn->play();
    if (!wanted && entry.hornOn) horn->stop();
    entry.hornOn = wanted;
  }
  if (Sound* engine = entry.setup.engineSound) {
    if (driven) {
      if (!engine->playing()) engine->play();
      const float speed = entry.rig ? std::abs(entry.rig->forwardSpeed()) * kKmh : 0.0f;
      const bool pulling = entry.rig && entry.rig->pulling();
      // Revs rise with the throttle and with the speed.
      const float load = std::clamp(
          0.4f * (pulling ? 1.0f : 0.0f) + 0.6f * speed / entry.setup.topSpeed, 0.0f, 1.0f);
      const Vehicle& v = *entry.vehicle;
      engine->volume = v.idleEngineVolume + (v.maxEngineVolume - v.idleEngineVolume) * load;
    } else if (entry.engineOn) {
      engine->stop();
    }
    entry.engineOn = driven;
  }
}

void VehicleSystem::afterLateTicks(Scene& scene) {
  SceneVehicles& v = vehiclesOf(scene);
  scan(v);
  const FrameClock& clock = scene.app().clock;
  Entry* driven = drivenEntry(v);
  for (auto& entry : v.entries) {
    if (entry->object->removed() || !entry->object->activeInHierarchy()) continue;
    showLamps(*entry, clock.time());
    playSounds(*entry, entry.get() == driven);
  }
  if (!driven) return;
  if (DrivingCamera* camera = drivingCamera(scene))
    v.chase.follow(camera->object(), *camera, *driven->object, driven->setup.cab,
                   clock.deltaTime());
}

VehicleRig* VehicleSystem::rig(const SceneObject& vehicle) {
  for (auto& v : scenes_)
    if (v->scene == &vehicle.scene())
      for (auto& entry : v->entries)
        if (entry->object == &vehicle) return entry->rig.get();
  return nullptr;
}

VehicleRig* VehicleSystem::drivenRig(Scene& scene) {
  Entry* entry = drivenEntry(vehiclesOf(scene));
  return entry ? entry->rig.get() : nullptr;
}

GearControl* VehicleSystem::gearControl(Scene& scene) {
  SceneVehicles& v = vehiclesOf(scene);
  scan(v);
  for (GearControl* gear : v.gears)
    if (!gear->removed()) return gear;
  return nullptr;
}

DrivingCamera* VehicleSystem::drivingCamera(Scene& scene) {
  SceneVehicles& v = vehiclesOf(scene);
  scan(v);
  for (DrivingCamera* camera : v.cameras)
    if (!camera->removed() && camera->object().activeInHierarchy()) return camera;
  return nullptr;
}

} // namespace engine
