#pragma once
// The vehicle package: a raycast vehicle for every object with a Vehicle component and a
// RigidBody, driven from the driving inputs. The runtime steps physics through it: before each
// Bullet step it takes the setting controls (DriverControls.h: indicators, hazard, gear,
// camera), then sets the wheels of the driven vehicle and parks the others (RigStepping.h);
// after the step it writes every vehicle's speed reading. After the late ticks of each frame it
// gives feedback (VehicleFeedback.h): indicator lamps, horn, engine sound, driving camera.
//
// The driven vehicle is the one drivenVehicle() finds (the active object tagged "Player" with a
// body). While there is none the controls are ignored, presses included, and the camera holds.
// The scene's first GearControl is the gear control of whichever vehicle is driven.

#include "engine/DrivingInputs.h"
#include "engine/Runtime.h"
#include "engine/vehicles/SceneVehicles.h"
#include "engine/vehicles/VehicleFeedback.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class DrivingCamera;
class GearControl;
class SceneObject;

namespace engine {

class BulletPhysics;
class Scene;

class VehicleSystem final : public PhysicsStepper, public FrameSystem {
public:
  VehicleSystem(BulletPhysics& physics, DrivingInputs& inputs);
  VehicleSystem(const VehicleSystem&) = delete;
  VehicleSystem& operator=(const VehicleSystem&) = delete;
  ~VehicleSystem() override;

  void step(Scene& scene, double fixedStep) override;
  void sceneUnloading(Scene& scene) override;
  void afterLateTicks(Scene& scene) override;

  // The rig of a vehicle object, once a physics step has seen it; nullptr otherwise.
  VehicleRig* rig(const SceneObject& vehicle);
  // The rig of the driven vehicle, or nullptr.
  VehicleRig* drivenRig(Scene& scene);
  // The scene's gear control (the dashboard's), or nullptr.
  GearControl* gearControl(Scene& scene);
  // The scene's active driving camera, or nullptr.
  DrivingCamera* drivingCamera(Scene& scene);

  // Called when the driven vehicle's indicator lamps come on or go off: the relay's tick.
  void setIndicatorTick(std::function<void()> tick) { tick_ = std::move(tick); }

  // Grows each time a scene goes (a script driving across frames sees its scene has gone).
  std::uint64_t scenesUnloaded() const noexcept { return unloads_; }
  BulletPhysics& physics() noexcept { return physics_; }
  DrivingInputs& inputs() noexcept { return inputs_; }

private:
  SceneVehicles& vehiclesOf(Scene& scene);

  BulletPhysics& physics_;
  DrivingInputs& inputs_;
  std::vector<std::unique_ptr<SceneVehicles>> scenes_;
  std::uint64_t unloads_ = 0;
  std::function<void()> tick_;
};

} // namespace engine
