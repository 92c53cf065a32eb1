// A minute of game time driven headless by the autopilot of drive-to: a city bus laps a block
// of road (four corners, 1 km round) from corner zone to corner zone, whole frames of the
// runtime with the vehicle package stepping Bullet, past 100 buildings. The aim is under a
// second of wall time for the minute (60 times real time or better).

#include "engine/ClassRegistry.h"
#include "engine/MemoryPrefStore.h"
#include "engine/RecordingBackends.h"
#include "engine/Runtime.h"
#include "engine/SceneSource.h"
#include "engine/physics/BulletPhysics.h"
#include "engine/physics/GroundPlane.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/vehicles/ArrivalWatch.h"
#include "engine/vehicles/Autopilot.h"
#include "engine/vehicles/RoadGraph.h"
#include "engine/vehicles/RoadNetwork.h"
#include "engine/vehicles/VehicleHandling.h"
#include "engine/vehicles/VehicleSystem.h"
#include "engine/vehicles/VehicleWheels.h"

#include "platform/Behaviour.h"
#include "platform/Physics.h"
#include "platform/VehicleKit.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <string>

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kMinute = 60 * 60;
// The block: corners of a 300 x 200 m rectangle, driven anticlockwise seen from above.
const Vec3 kCorners[] = {{0, 0, 0}, {0, 0, 300}, {200, 0, 300}, {200, 0, 0}};

void buildBlock(engine::Scene& s) {
  s.create("Ground").add<engine::GroundPlane>();
  auto& roads = s.create("Roads").add<engine::RoadGraph>();
  roads.nodes.assign(std::begin(kCorners), std::end(kCorners));
  roads.edges = {{0, 1}, {1, 2}, {2, 3}, {3, 0}};
  roads.width = 12.0f;
  for (int i = 0; i < 4; ++i) {
    SceneObject& zone = s.create("Corner " + std::to_string(i));
    zone.setPosition(kCorners[i]);
    auto& box = zone.add<BoxCollider>();
    box.size = {10.0f, 4.0f, 10.0f};
    box.trigger = true;
  }
  for (int i = 0; i < 100; ++i) {
    SceneObject& house = s.create("Building " + std::to_string(i));
    const float along = static_cast<float>(i % 25) * 12.0f;
    house.setPosition(i < 50 ? Vec3(i < 25 ? -15.0f : 15.0f, 0, along)
                             : Vec3(200.0f + (i < 75 ? -15.0f : 15.0f), 0, along));
    house.add<BoxCollider>().size = {8.0f, 12.0f, 8.0f};
  }
  SceneObject& camera = s.create("Camera");
  camera.add<DrivingCamera>();
  s.create("Dashboard").add<GearControl>();

  SceneObject& bus = s.create("Bus");
  bus.setTag("Player");
  bus.setPosition({0, 0, -20});
  auto& body = bus.add<RigidBody>();
  body.mass = 11000.0f;
  body.drag = 0.01f;
  auto& box = bus.add<BoxCollider>();
  box.size = {2.5f, 2.8f, 11.0f};
  box.center = {0, 1.8f, 0};
  bus.add<Vehicle>();
  auto& handling = bus.add<engine::VehicleHandling>();
  handling.topSpeed = 70.0f;
  handling.engineForce = 45000.0f;
  handling.brakeForce = 90000.0f;
  handling.steeringAngle = 40.0f;
  auto& wheels = bus.add<engine::VehicleWheels>();
  for (float z : {3.2f, -2.8f})
    for (float x : {1.05f, -1.05f})
      wheels.wheels.push_back({{x, 0.75f, z}, z > 0, z < 0});
}

void BM_AutopilotMinute(benchmark::State& state) {
  int reached = 0;
  double metres = 0.0;
  for (auto _ : state) {
    state.PauseTiming();
    // Declared in this order: the runtime lets go of its scene through the vehicles.
    engine::BulletPhysics physics;
    engine::DrivingInputs inputs;
    engine::VehicleSystem vehicles(physics, inputs);
    engine::CodeSceneSource scenes;
    scenes.add("block", buildBlock);
    engine::MemoryPrefStore prefs;
    engine::ClassRegistry registry;
    engine::RecordingBackends backends;
    auto runtime = std::make_unique<engine::Runtime>(scenes, prefs, registry, backends.backends());
    runtime->setPhysics(&vehicles);
    runtime->addFrameSystem(vehicles);
    if (!runtime->begin()) {
      state.SkipWithError("the block was not built");
      return;
    }
    runtime->runFrame(kFrame);
    runtime->runFrame(kFrame); // the bus is set up on its wheels
    engine::Scene& scene = *runtime->scene();
    SceneObject& bus = *scene.find("Bus");
    const engine::RoadNetwork roads = engine::RoadNetwork::gather(scene);
    engine::VehicleRig& rig = *vehicles.drivenRig(scene);
    engine::PhysicsWorld& world = physics.world(scene);
    int next = 1;
    std::optional<engine::Autopilot> pilot;
    std::optional<engine::ArrivalWatch> watch;
    auto aim = [&] {
      SceneObject& corner = *scene.find("Corner " + std::to_string(next));
      pilot.emplace(rig, roads, corner.position());
      watch.emplace(corner, bus, world);
    };
    aim();
    state.ResumeTiming();

    for (int frame = 0; frame < kMinute; ++frame) {
      pilot->drive(inputs);
      watch->beforeFrame();
      runtime->runFrame(kFrame);
      metres += rig.forwardSpeed() * kFrame;
      if (watch->arrivedInFrame()) {
        ++reached;
        next = (next + 1) % 4;
        aim();
      }
    }

    state.PauseTiming();
    runtime.reset();
    state.ResumeTiming();
  }
  const auto minutes = static_cast<double>(state.iterations());
  state.counters["corners_reached_per_minute"] = reached / minutes;
  state.counters["metres_per_minute"] = metres / minutes;
}
BENCHMARK(BM_AutopilotMinute)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

BENCHMARK_MAIN();
