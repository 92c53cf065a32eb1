// One physics step of an offroad level: a 4 t bus driving a wide circle over a 256 x 256 height
// field, through 20 trigger zones on its way, among 200 static buildings. The target is under
// a millisecond a step.

#include "engine/ClassRegistry.h"
#include "engine/MemoryPrefStore.h"
#include "engine/RecordingBackends.h"
#include "engine/Runtime.h"
#include "engine/SceneSource.h"
#include "engine/physics/BulletPhysics.h"
#include "engine/physics/HeightField.h"
#include "engine/physics/HeightFieldGrid.h"

#include "platform/Behaviour.h"
#include "platform/Physics.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>

namespace {

constexpr double kStep = 1.0 / 60.0;
constexpr float kSpeed = 12.0f;    // m/s
constexpr float kTurnRate = 0.12f; // rad/s: a circle of 100 m radius
constexpr float kRadius = kSpeed / kTurnRate;
constexpr int kZones = 20;
constexpr int kBuildings = 200;
constexpr float kPi = 3.14159265f;

// Counts the zones the bus enters, to show the zones are working while measured.
class ZoneCounter : public Behaviour {
public:
  int entered = 0;
  void triggerEntered(SceneObject&) override { ++entered; }
};

Vec3 onCircle(float angle) {
  return Vec3(kRadius * std::sin(angle), 0.0f, -kRadius * std::cos(angle));
}

void buildTrack(engine::Scene& s) {
  SceneObject& terrain = s.create("Terrain");
  auto& field = terrain.add<engine::HeightField>();
  field.sizeX = field.sizeZ = 512.0f;
  field.rows = field.cols = 256;
  field.heightScale = 8.0f;
  field.featureSize = 64.0f;
  field.seed = 11;
  const engine::HeightFieldGrid ground(field);
  auto groundAt = [&](Vec3 p) { return Vec3(p.x, ground.heightAt(p.x, p.z), p.z); };

  SceneObject& bus = s.create("Bus");
  bus.setTag("Player");
  bus.setPosition(groundAt(onCircle(0.0f)) + Vec3(0, 2.5f, 0));
  bus.setRotation(rotationFromDegrees({0, 90, 0}));
  auto& body = bus.add<RigidBody>();
  body.mass = 4000.0f;
  body.drag = 1.0f;
  bus.add<BoxCollider>().size = {2.5f, 3.0f, 12.0f};
  bus.addBehaviour<ZoneCounter>();

  for (int i = 0; i < kZones; ++i) {
    SceneObject& zone = s.create("Zone " + std::to_string(i));
    zone.setPosition(groundAt(onCircle(2.0f * kPi * (static_cast<float>(i) + 0.5f) / kZones)));
    auto& box = zone.add<BoxCollider>();
    box.size = {10.0f, 8.0f, 10.0f};
    box.trigger = true;
  }
  // Buildings in rings inside and outside the circle the bus drives.
  for (int i = 0; i < kBuildings; ++i) {
    const float angle = 2.0f * kPi * static_cast<float>(i) / (kBuildings / 2);
    const float ring = i % 2 == 0 ? kRadius - 30.0f : kRadius + 30.0f;
    SceneObject& house = s.create("Building " + std::to_string(i));
    house.setPosition(groundAt(Vec3(ring * std::sin(angle), 0, -ring * std::cos(angle))));
    house.setRotation(rotationFromDegrees({0, glm::degrees(angle), 0}));
    house.add<BoxCollider>().size = {8.0f, 12.0f, 8.0f};
  }
}

void BM_PhysicsStep(benchmark::State& state) {
  engine::BulletPhysics physics; // outlives the runtime, which reports its scene's unloading
  engine::CodeSceneSource scenes;
  scenes.add("offroad", buildTrack);
  engine::MemoryPrefStore prefs;
  engine::ClassRegistry registry;
  engine::RecordingBackends backends;
  auto runtime = std::make_unique<engine::Runtime>(scenes, prefs, registry, backends.backends());
  runtime->setPhysics(&physics);
  if (!runtime->begin()) {
    state.SkipWithError("the track was not built");
    return;
  }
  engine::Scene& scene = *runtime->scene();
  SceneObject& bus = *scene.find("Bus");
  RigidBody& body = *bus.get<RigidBody>();
  float angle = 0.0f;
  auto steer = [&] {
    angle += kTurnRate * static_cast<float>(kStep);
    const Vec3 v = body.velocity();
    body.setVelocity(Vec3(kSpeed * std::cos(angle), v.y, kSpeed * std::sin(angle)));
  };
  for (int i = 0; i < 60; ++i) { // settle on the ground, at speed
    steer();
    physics.step(scene, kStep);
  }
  auto& counter = *bus.behaviour<ZoneCounter>();
  counter.entered = 0;
  const Vec3 start = bus.position();
  for (auto _ : state) {
    steer();
    physics.step(scene, kStep);
  }
  const double seconds = static_cast<double>(state.iterations()) * kStep;
  state.counters["zones_entered_per_lap"] =
      counter.entered * (2.0 * kPi / kTurnRate) / std::max(seconds, 1e-9);
  state.counters["km_driven"] = seconds * kSpeed / 1000.0;
  state.counters["bus_height_change_m"] = bus.position().y - start.y;
}
BENCHMARK(BM_PhysicsStep)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
