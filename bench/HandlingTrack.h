#pragma once
// The handling test ground: the game's seven vehicles (tests/fixtures/handling, made from the
// same sources as the game's prefabs) on flat ground, each driven alone through whole frames
// of the runtime with the vehicle package stepping Bullet, as in a level. No level controller
// runs, so the body's drag stays at the prefab's 0.01 throughout.
//
// Measured for each: 0 to 50 km/h at full throttle from rest; the stop from a steady 50 km/h
// under full brake (distance, and the mean deceleration it means); the outer radius of the
// circle swept at full lock at walking pace (the outer front corner's path); the lean of the
// body on that circle at 25 km/h; the top speed after two minutes at full throttle; and the
// speed held on a 20 % climb. Then the keys' steering and the contacts: the heading change
// from a 0.4 s tap of left at a steady 45 km/h; the sideways acceleration of left held at a
// steady 40 km/h; the share of 30 km/h kept (coasting) through the 1.5 s after grazing a wall
// at 15 degrees, and whether left then takes it away from the wall; whether it climbs a 0.4 m
// step at walking pace; the share of 30 km/h kept when the front corner clips a pole by 0.1 m.

#include "engine/ClassRegistry.h"
#include "engine/MemoryPrefStore.h"
#include "engine/RecordingBackends.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/assembly/ComponentTable.h"
#include "engine/physics/BulletPhysics.h"
#include "engine/scenes/JsonSceneSource.h"
#include "engine/vehicles/VehicleSetup.h"
#include "engine/vehicles/VehicleSystem.h"
#include "engine/vehicles/VehicleWheels.h"

#include "platform/Physics.h"
#include "platform/SceneObject.h"
#include "platform/VehicleKit.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace handling {

struct Figures {
  std::string name;
  float mass = 0;            // kg
  float wheelRadius = 0;     // m
  float zeroTo50 = 0;        // s
  float brakingDistance = 0; // m, from 50 km/h
  float braking = 0;         // m/s^2, mean
  float turningRadius = 0;   // m, outer
  float lean = 0;            // degrees on the 25 km/h circle
  float topSpeed = 0;        // km/h
  float climbSpeed = 0;      // km/h held on a 20 % grade
  float tapHeading = 0;      // degrees, a 0.4 s tap at 45 km/h
  float heldLateral = 0;     // m/s^2, left held at 40 km/h
  float grazeKept = 0;       // share of 30 km/h kept after a 15 degree graze of a wall
  bool grazeSteersAway = false;
  bool climbsStep = false; // over a 0.4 m step
  float clipKept = 0;      // share of 30 km/h kept after a corner clips a pole by 0.1 m
};

constexpr double kDt = 1.0 / 60.0;

class Track {
public:
  explicit Track(const std::filesystem::path& assets)
      : source_(assets, registry_, engine::makeComponentTable()),
        runtime_(source_, prefs_, registry_, backends_.backends()) {
    runtime_.setPhysics(&vehicles_);
    runtime_.addFrameSystem(vehicles_);
    if (!runtime_.begin("Track")) throw std::runtime_error("the handling track does not load");
    runtime_.runFrame(kDt);
  }
  ~Track() = default;

  std::vector<std::string> names() {
    std::vector<std::string> out;
    for (SceneObject* v : scene().find("Vehicles")->children())
      out.push_back(v->name());
    return out;
  }

  Figures measure(const std::string& name) {
    Figures f;
    f.name = name;
    SceneObject& v = *scene().find("Vehicles/" + name);
    f.mass = v.get<RigidBody>()->mass;
    if (const auto* wheels = v.get<engine::VehicleWheels>()) f.wheelRadius = wheels->radius;
    f.zeroTo50 = zeroTo50(v);
    brakeFrom50(v, f);
    f.turningRadius = circle(v, 8.0f, 1.0f, nullptr);
    circle(v, 25.0f, 0.0f, &f.lean);
    f.topSpeed = topSpeed(v);
    f.climbSpeed = climb(v);
    f.tapHeading = tap(v);
    f.heldLateral = heldTurn(v);
    graze(v, f);
    f.climbsStep = step(v);
    f.clipKept = clip(v, 0.1f);
    return f;
  }

private:
  engine::Scene& scene() { return *runtime_.scene(); }
  void frames(int n) {
    for (int i = 0; i < n; ++i)
      runtime_.runFrame(kDt);
  }
  float speed(SceneObject& v) { return v.get<Vehicle>()->speed(); }
  void releaseAll() { inputs_.releaseAll(); }

  // Puts the vehicle alone on the track at rest and lets it settle on its wheels.
  void place(SceneObject& v, Vec3 at) {
    for (SceneObject* other : scene().find("Vehicles")->children())
      if (other != &v && other->activeSelf()) other->setActive(false);
    releaseAll();
    v.setActive(false);
    v.setPosition(at);
    v.setRotation(identityRotation());
    v.setActive(true);
    frames(1);
    if (auto* body = v.get<RigidBody>()) {
      body->setVelocity(Vec3(0.0f));
    }
    frames(90);
  }

  float zeroTo50(SceneObject& v) {
    place(v, {0, 0, 0});
    inputs_.press(engine::DrivingInput::Throttle);
    for (int i = 0; i < 60 * 90; ++i) {
      frames(1);
      if (speed(v) >= 50.0f) {
        releaseAll();
        return static_cast<float>(i + 1) * static_cast<float>(kDt);
      }
    }
    releaseAll();
    return NAN;
  }

  void brakeFrom50(SceneObject& v, Figures& f) {
    place(v, {0, 0, 0});
    inputs_.press(engine::DrivingInput::Throttle);
    for (int i = 0; i < 60 * 90 && speed(v) < 52.0f; ++i)
      frames(1);
    releaseAll();
    // Coast down to 50, then the full brake.
    for (int i = 0; i < 60 * 10 && speed(v) > 50.0f; ++i)
      frames(1);
    const Vec3 start = v.position();
    const float v0 = speed(v) / 3.6f;
    inputs_.press(engine::DrivingInput::Brake);
    for (int i = 0; i < 60 * 30 && speed(v) > 0.2f; ++i)
      frames(1);
    releaseAll();
    const Vec3 d = v.position() - start;
    f.brakingDistance = std::hypot(d.x, d.z);
    f.braking = v0 * v0 / (2.0f * std::max(f.brakingDistance, 0.01f));
  }

  // Full left lock at about `pace` km/h for 40 s; the radius of the outer (right) front
  // corner's path, or the body's lean when `lean` is given.
  float circle(SceneObject& v, float pace, float, float* lean) {
    place(v, {-400, 0, 0});
    const BoxCollider* box = v.get<BoxCollider>();
    const Vec3 corner(-box->size.x * 0.5f, 0.0f, box->center.z + box->size.z * 0.5f);
    // The lean on the analogue wheel's full lock (the keys steer less at speed).
    if (lean)
      inputs_.setSteering(1.0f);
    else
      inputs_.press(engine::DrivingInput::Left);
    std::vector<glm::vec2> path;
    float maxLean = 0.0f;
    for (int i = 0; i < 60 * 40; ++i) {
      if (speed(v) < pace)
        inputs_.press(engine::DrivingInput::Throttle);
      else
        inputs_.release(engine::DrivingInput::Throttle);
      frames(1);
      if (i > 60 * 15) {
        const Vec3 p = v.position() + v.rotation() * corner;
        path.emplace_back(p.x, p.z);
        // The drawn body's lean (it rolls on its springs), else the vehicle's.
        const SceneObject* body = engine::childAtPath(v, "Body");
        const Vec3 up = (body ? body->rotation() : v.rotation()) * Vec3(0, 1, 0);
        maxLean = std::max(maxLean, glm::degrees(std::acos(std::clamp(up.y, -1.0f, 1.0f))));
      }
    }
    releaseAll();
    if (lean) *lean = maxLean;
    glm::vec2 centre(0.0f);
    for (const auto& p : path)
      centre += p;
    centre /= static_cast<float>(std::max<std::size_t>(path.size(), 1));
    float r = 0.0f;
    for (const auto& p : path)
      r += glm::length(p - centre);
    return r / static_cast<float>(std::max<std::size_t>(path.size(), 1));
  }

  float topSpeed(SceneObject& v) {
    place(v, {0, 0, -2000});
    inputs_.press(engine::DrivingInput::Throttle);
    float best = 0.0f;
    for (int i = 0; i < 60 * 120; ++i) {
      frames(1);
      best = std::max(best, speed(v));
    }
    releaseAll();
    return best;
  }

  float climb(SceneObject& v) {
    place(v, {400, 0, 20});
    inputs_.press(engine::DrivingInput::Throttle);
    // Onto the climb, then 15 s up it: the speed it holds at the end.
    for (int i = 0; i < 60 * 30 && v.position().y < 3.0f; ++i)
      frames(1);
    float held = 0.0f;
    for (int i = 0; i < 60 * 15 && v.position().y < 11.0f; ++i) {
      frames(1);
      held = speed(v);
    }
    releaseAll();
    return v.position().y < 3.0f ? 0.0f : held;
  }

  static float yaw(const SceneObject& v) {
    const Vec3 forward = v.rotation() * Vec3(0, 0, 1);
    return std::atan2(forward.x, forward.z);
  }

  // Throttle (and brake) for a steady speed, as a driver's foot holds it.
  void cruise(SceneObject& v, float kmh) {
    if (speed(v) < kmh - 0.3f)
      inputs_.press(engine::DrivingInput::Throttle);
    else
      inputs_.release(engine::DrivingInput::Throttle);
    if (speed(v) > kmh + 3.0f)
      inputs_.press(engine::DrivingInput::Brake);
    else
      inputs_.release(engine::DrivingInput::Brake);
  }
  void cruiseFor(SceneObject& v, float kmh, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i) {
      cruise(v, kmh);
      frames(1);
    }
  }

  float tap(SceneObject& v) {
    place(v, {-1600, 0, -1000});
    cruiseFor(v, 45.0f, 40.0f);
    const float before = yaw(v);
    inputs_.press(engine::DrivingInput::Left);
    cruiseFor(v, 45.0f, 0.4f);
    inputs_.release(engine::DrivingInput::Left);
    cruiseFor(v, 45.0f, 4.0f);
    releaseAll();
    return glm::degrees(std::abs(yaw(v) - before));
  }

  float heldTurn(SceneObject& v) {
    place(v, {-2400, 0, -1000});
    cruiseFor(v, 40.0f, 40.0f);
    inputs_.press(engine::DrivingInput::Left);
    cruiseFor(v, 40.0f, 6.0f);
    // The mean of speed times turning rate over the last 4 s of 10 s held.
    float turned = 0.0f, speeds = 0.0f, last = yaw(v);
    const int n = 4 * 60;
    for (int i = 0; i < n; ++i) {
      cruise(v, 40.0f);
      frames(1);
      float d = yaw(v) - last;
      if (d > glm::pi<float>()) d -= glm::two_pi<float>();
      if (d < -glm::pi<float>()) d += glm::two_pi<float>();
      turned += std::abs(d);
      last = yaw(v);
      speeds += speed(v) / 3.6f;
    }
    releaseAll();
    return speeds / static_cast<float>(n) * turned / 4.0f;
  }

  // Heading 15 degrees towards the wall's face (x = -799.5) at 30 km/h; the throttle comes
  // off as the leading corner touches.
  void graze(SceneObject& v, Figures& f) {
    const BoxCollider* box = v.get<BoxCollider>();
    const Vec3 corner(-box->size.x * 0.5f, 0.0f, box->center.z + box->size.z * 0.5f);
    place(v, {-770, 0, -60});
    v.setRotation(glm::angleAxis(glm::radians(-15.0f), Vec3(0, 1, 0)));
    frames(1);
    for (int i = 0; i < 60 * 60 && (v.position() + v.rotation() * corner).x > -799.45f; ++i) {
      cruise(v, 30.0f);
      frames(1);
    }
    f.grazeKept = speedKeptCoasting(v);
    // Away from the wall: left (+x) with the throttle on.
    const float x = v.position().x;
    inputs_.press(engine::DrivingInput::Left);
    cruiseFor(v, 25.0f, 3.0f);
    releaseAll();
    f.grazeSteersAway = v.position().x > x + 2.0f && speed(v) > 5.0f;
  }

  // The throttle off: the least share of the speed it had that the vehicle keeps through the
  // next 1.5 s (what a contact takes away).
  float speedKeptCoasting(SceneObject& v) {
    releaseAll();
    const float at = speed(v);
    float least = at;
    for (int i = 0; i < 90; ++i) {
      frames(1);
      least = std::min(least, speed(v));
    }
    return least / std::max(at, 1.0f);
  }

  // Straight up the z axis at 30 km/h, the left front corner `overlap` m across the pole's
  // line; the throttle comes off at the pole. The share of the speed kept through 1.5 s.
  float clip(SceneObject& v, float overlap) {
    const BoxCollider* box = v.get<BoxCollider>();
    const float x = -1200.0f - 0.15f - box->size.x * 0.5f + overlap;
    place(v, {x, 0, -40});
    const float nose = box->center.z + box->size.z * 0.5f;
    for (int i = 0; i < 60 * 60 && v.position().z + nose < 99.8f; ++i) {
      cruise(v, 30.0f);
      frames(1);
    }
    return speedKeptCoasting(v);
  }

  bool step(SceneObject& v) {
    place(v, {1200, 0, 0});
    for (int i = 0; i < 60 * 40 && v.position().z < 70.0f; ++i) {
      cruise(v, 8.0f);
      frames(1);
    }
    releaseAll();
    return v.position().z >= 70.0f && v.position().y > 0.3f;
  }

  engine::ClassRegistry registry_;
  engine::JsonSceneSource source_;
  engine::MemoryPrefStore prefs_;
  engine::RecordingBackends backends_;
  engine::BulletPhysics physics_;
  engine::DrivingInputs inputs_;
  engine::VehicleSystem vehicles_{physics_, inputs_};
  engine::Runtime runtime_;
};

} // namespace handling
