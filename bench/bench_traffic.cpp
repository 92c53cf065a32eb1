// The logic of a town's traffic for one frame: 60 cars on a 5 x 5 grid of streets 100 m apart,
// its 16 inner junctions each with a traffic light's stop line, the bus standing in one street.
// The traffic's own work only (the lanes, following, stops, giving way, the pose of each car):
// the physics step it hands on to is left out. The target is under a millisecond a frame.

#include "engine/ClassRegistry.h"
#include "engine/MemoryPrefStore.h"
#include "engine/RecordingBackends.h"
#include "engine/Runtime.h"
#include "engine/SceneSource.h"
#include "engine/traffic/TrafficParts.h"
#include "engine/traffic/TrafficSystem.h"
#include "engine/vehicles/RoadGraph.h"

#include "platform/Physics.h"
#include "platform/SceneObject.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

constexpr double kStep = 1.0 / 60.0;
constexpr int kGrid = 5;
constexpr float kBlock = 100.0f;
constexpr int kCars = 60;

// The physics step the traffic hands on to: nothing, so only the traffic is measured.
class NoPhysics final : public engine::PhysicsStepper {
public:
  void step(engine::Scene&, double) override {}
};

void buildTown(engine::Scene& s) {
  auto& graph = s.create("Roads").add<engine::RoadGraph>();
  auto node = [](int i, int j) { return i * kGrid + j; };
  for (int i = 0; i < kGrid; ++i)
    for (int j = 0; j < kGrid; ++j)
      graph.nodes.push_back({kBlock * static_cast<float>(i), 0, kBlock * static_cast<float>(j)});
  for (int i = 0; i < kGrid; ++i)
    for (int j = 0; j < kGrid; ++j) {
      if (i + 1 < kGrid) graph.edges.emplace_back(node(i, j), node(i + 1, j));
      if (j + 1 < kGrid) graph.edges.emplace_back(node(i, j), node(i, j + 1));
    }
  // A light's stop line on the northbound approach of every inner junction, red half the
  // lights (their go lamps dark).
  int lights = 0;
  for (int i = 1; i < kGrid - 1; ++i)
    for (int j = 1; j < kGrid - 1; ++j) {
      const std::string lamp = "Lamp" + std::to_string(lights);
      SceneObject& go = s.create(lamp);
      go.setActive(lights % 2 == 0);
      SceneObject& line = s.create("Stop" + std::to_string(lights));
      line.setPosition(
          {kBlock * static_cast<float>(i) - 2.0f, 0, kBlock * static_cast<float>(j) - 8.0f});
      line.add<engine::TrafficStop>().go = lamp;
      ++lights;
    }
  // The cars along the northbound streets, a few to a block.
  for (int n = 0; n < kCars; ++n) {
    const int street = n % kGrid;
    const float z = 10.0f + 30.0f * static_cast<float>(n / kGrid);
    SceneObject& car = s.create("Car" + std::to_string(n));
    car.setPosition({kBlock * static_cast<float>(street) - 2.0f, 0, z});
    car.add<engine::TrafficVehicle>();
    car.add<RigidBody>().kinematic = true;
    car.add<BoxCollider>().size = {1.8f, 1.5f, 4.5f};
  }
  SceneObject& bus = s.create("Bus");
  bus.setTag("Player");
  bus.setPosition({kBlock * 2.0f - 2.0f, 0, 250.0f});
  bus.add<RigidBody>();
  bus.add<BoxCollider>().size = {2.5f, 3.0f, 11.0f};
}

void BM_TrafficFrame(benchmark::State& state) {
  NoPhysics none;
  engine::TrafficSystem traffic(none);
  engine::CodeSceneSource scenes;
  scenes.add("town", buildTown);
  engine::MemoryPrefStore prefs;
  engine::ClassRegistry registry;
  engine::RecordingBackends backends;
  auto runtime = std::make_unique<engine::Runtime>(scenes, prefs, registry, backends.backends());
  runtime->setPhysics(&traffic);
  if (!runtime->begin()) {
    state.SkipWithError("the town was not built");
    return;
  }
  engine::Scene& scene = *runtime->scene();
  for (int i = 0; i < 600; ++i) // ten seconds: the cars under way, queues at the red lights
    traffic.step(scene, kStep);
  for (auto _ : state)
    traffic.step(scene, kStep);
  int moving = 0;
  for (int n = 0; n < kCars; ++n)
    if (scene.find("Car" + std::to_string(n))->get<engine::TrafficVehicle>()->speed > 0.5f)
      ++moving;
  state.counters["cars"] = kCars;
  state.counters["cars_moving"] = moving;
}
BENCHMARK(BM_TrafficFrame)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
