#pragma once
// A test runtime whose physics steps through the vehicle package, with builders for the three
// kinds of vehicle (a city bus, a coach, an offroad truck), ground, a kerb, rough terrain, the
// dashboard's gear control and the driving camera.

#include "support/TestRuntime.h"

#include "engine/physics/BulletPhysics.h"
#include "engine/physics/GroundPlane.h"
#include "engine/physics/HeightField.h"
#include "engine/vehicles/VehicleHandling.h"
#include "engine/vehicles/VehicleParts.h"
#include "engine/vehicles/VehicleSystem.h"
#include "engine/vehicles/VehicleWheels.h"
#include "platform/Physics.h"
#include "platform/VehicleKit.h"

#include <cmath>
#include <string>

namespace test {

enum class VehicleKind { CityBus, Coach, OffroadTruck };

struct VehicleTestRuntime {
  // Declared in this order: the runtime lets go of its scene through the vehicles and physics.
  engine::BulletPhysics physics;
  engine::DrivingInputs inputs;
  engine::VehicleSystem vehicles{physics, inputs};
  TestRuntime t;

  // `stepper` steps in front of the vehicles (the traffic, which hands each step on to them).
  engine::Runtime& begin(std::string_view first = {}, engine::PhysicsStepper* stepper = nullptr) {
    t.runtime =
        std::make_unique<engine::Runtime>(t.scenes, t.prefs, t.registry, t.backends.backends());
    t.runtime->setPhysics(stepper ? stepper : &vehicles);
    t.runtime->addFrameSystem(vehicles);
    t.runtime->begin(first);
    t.runtime->runFrame(kDt);
    return *t.runtime;
  }
  ~VehicleTestRuntime() { t.runtime.reset(); }

  void frames(int n) { t.frames(n); }
  void wait(double seconds) { t.wait(seconds); }
  SceneObject& find(std::string_view path) { return t.find(path); }
  engine::Scene& scene() { return t.scene(); }
  void hold(engine::DrivingInput input) { inputs.press(input); }
  void let(engine::DrivingInput input) { inputs.release(input); }
  // Presses and releases a stepping control; it acts in the next physics step.
  void tap(engine::DrivingInput input) {
    inputs.press(input);
    inputs.release(input);
  }
  // km/h of the vehicle's speed reading.
  float speed(std::string_view path) { return find(path).get<Vehicle>()->speed(); }
  // How far the vehicle's up axis leans from the vertical, in degrees.
  float lean(std::string_view path) {
    const Vec3 up = find(path).rotation() * Vec3(0, 1, 0);
    return glm::degrees(std::acos(std::clamp(up.y, -1.0f, 1.0f)));
  }

  static SceneObject& makeGround(engine::Scene& s) {
    SceneObject& o = s.create("Ground");
    o.setTag("Road");
    o.add<engine::GroundPlane>();
    return o;
  }
  // A vehicle facing +z on its start, tagged "Player"; its object's origin is on the ground.
  static SceneObject& makeVehicle(engine::Scene& s, std::string name, VehicleKind kind,
                                  Vec3 position = Vec3(0.0f), bool active = true) {
    SceneObject& o = s.create(std::move(name), nullptr, active);
    o.setTag("Player");
    o.setPosition(position);
    auto& body = o.add<RigidBody>();
    body.drag = 0.01f;
    auto& box = o.add<BoxCollider>();
    o.add<Vehicle>();
    auto& handling = o.add<engine::VehicleHandling>();
    auto& wheels = o.add<engine::VehicleWheels>();
    auto axle = [&wheels](float z, float halfTrack, float y, bool steered, bool driven) {
      wheels.wheels.push_back({{halfTrack, y, z}, steered, driven});
      wheels.wheels.push_back({{-halfTrack, y, z}, steered, driven});
    };
    switch (kind) {
    case VehicleKind::CityBus:
      body.mass = 11000.0f;
      box.size = {2.5f, 2.8f, 11.0f};
      box.center = {0.0f, 1.8f, 0.0f};
      handling.topSpeed = 70.0f;
      handling.engineForce = 45000.0f;
      handling.brakeForce = 90000.0f;
      handling.steeringAngle = 40.0f;
      wheels.radius = 0.5f;
      axle(3.2f, 1.05f, 0.75f, true, false);
      axle(-2.8f, 1.05f, 0.75f, false, true);
      break;
    case VehicleKind::Coach:
      body.mass = 13000.0f;
      box.size = {2.5f, 3.0f, 12.5f};
      box.center = {0.0f, 1.9f, 0.0f};
      handling.topSpeed = 100.0f;
      handling.engineForce = 60000.0f;
      handling.brakeForce = 110000.0f;
      handling.steeringAngle = 32.0f;
      wheels.radius = 0.5f;
      axle(4.0f, 1.05f, 0.75f, true, false);
      axle(-3.0f, 1.05f, 0.75f, false, true);
      axle(-4.3f, 1.05f, 0.75f, false, false);
      break;
    case VehicleKind::OffroadTruck:
      body.mass = 6000.0f;
      box.size = {2.3f, 2.2f, 6.5f};
      box.center = {0.0f, 2.0f, 0.0f};
      handling.topSpeed = 60.0f;
      handling.engineForce = 40000.0f;
      handling.brakeForce = 60000.0f;
      handling.grip = 1.8f;
      handling.steeringAngle = 38.0f;
      wheels.radius = 0.6f;
      wheels.restLength = 0.5f;
      wheels.travel = 0.4f;
      wheels.stiffness = 25.0f;
      axle(2.3f, 1.0f, 1.0f, true, true);
      axle(-2.3f, 1.0f, 1.0f, false, true);
      break;
    }
    return o;
  }
};

} // namespace test
