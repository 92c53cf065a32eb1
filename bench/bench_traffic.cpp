// The logic of a town's traffic for one frame: 60 cars on a 5 x 5 grid of streets 100 m apart,
// its 16 inner junctions each with a traffic light's stop line, the bus standing in one street;
// and the same with 100 walkers: two over a zebra in each northbound street (its stop lines
// holding the cars), the rest up and down the pavements, a few beside the bus. The traffic's
// own work only (the lanes, following, stops, giving way, the walkers' steps, the pose of each):
// the physics step it hands on to is left out. The target is under a millisecond a frame.

#include "engine/ClassRegistry.h"
#include "engine/MemoryPrefStore.h"
#include "engine/RecordingBackends.h"
#include "engine/Runtime.h"
#include "engine/SceneSource.h"
#include "engine/traffic/PedestrianParts.h"
#include "engine/traffic/TrafficParts.h"
#include "engine/traffic/TrafficSystem.h"
#include "engine/vehicles/RoadGraph.h"

#include "platform/Animator.h"
#include "platform/Physics.h"
#include "platform/SceneObject.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr double kStep = 1.0 / 60.0;
constexpr int kGrid = 5;
constexpr float kBlock = 100.0f;
constexpr int kCars = 60;
constexpr int kWalkers = 100;

// The physics step the traffic hands on to: nothing, so only the traffic is measured.
class NoPhysics final : public engine::PhysicsStepper {
public:
  void step(engine::Scene&, double) override {}
};

SceneObject& walker(engine::Scene& s, int n, std::vector<Vec3> path, std::vector<int> crossings) {
  SceneObject& w = s.create("Walker" + std::to_string(n));
  w.setPosition(path[0]);
  auto& animator = w.add<Animator>();
  animator.setBool("idle", true);
  animator.setBool("walk", false);
  auto& p = w.add<engine::Pedestrian>();
  p.path = std::move(path);
  p.crossings = std::move(crossings);
  return w;
}

// Two walkers over a zebra 50 m up each northbound street, the rest pacing 40 m of a pavement
// each, spread over the streets and blocks (every fifth beside the bus's street).
void addWalkers(engine::Scene& s, int walkers) {
  int n = 0;
  for (int street = 0; street < kGrid && n < walkers; ++street) {
    const float x = kBlock * static_cast<float>(street);
    const float z = 50.0f;
    for (auto [line, side] : {std::pair{-2.0f, -3.5f}, std::pair{2.0f, 3.5f}}) {
      SceneObject& stop = s.create("Zebra" + std::to_string(street));
      stop.setPosition({x + line, 0, z + side});
      auto& parts = stop.add<engine::TrafficStop>();
      parts.forWalkers = true;
    }
    for (float from : {-7.0f, 7.0f}) {
      if (n >= walkers) break;
      const float to = -from;
      walker(s, n++,
             {{x + from, 0, z},
              {x + to, 0, z},
              {x + to, 0, z + 20},
              {x + to, 0, z},
              {x + from, 0, z},
              {x + from, 0, z - 20}},
             {0, 3});
    }
  }
  for (int k = 0; n < walkers; ++k) {
    const int street = k % 5 == 0 ? 2 : k % kGrid;
    const float x = kBlock * static_cast<float>(street) + (k % 2 == 0 ? -6.5f : 6.5f);
    const float z = 5.0f + 45.0f * static_cast<float>((k / kGrid) % 9);
    walker(s, n++, {{x, 0, z}, {x, 0, z + 40}}, {});
  }
}

void buildTown(engine::Scene& s, int walkers) {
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
  addWalkers(s, walkers);
}

void BM_TrafficFrame(benchmark::State& state) {
  const int walkers = static_cast<int>(state.range(0));
  NoPhysics none;
  engine::TrafficSystem traffic(none);
  engine::CodeSceneSource scenes;
  scenes.add("town", [walkers](engine::Scene& s) { buildTown(s, walkers); });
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
  int crossing = 0;
  for (int n = 0; n < walkers; ++n)
    if (scene.find("Walker" + std::to_string(n))->get<engine::Pedestrian>()->crossing) ++crossing;
  state.counters["walkers"] = walkers;
  state.counters["walkers_crossing"] = crossing;
}
BENCHMARK(BM_TrafficFrame)
    ->ArgName("walkers")
    ->Arg(0)
    ->Arg(kWalkers)
    ->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
