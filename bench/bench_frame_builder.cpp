// The renderer's front end on a town-sized scene: 4,000 props standing still (boxes, rounded
// boxes, cylinders), a large ground, and 20 vehicles of six shapes each driving every frame,
// seen by a camera that follows one of them. A frame's description is built from flat arrays
// in which only the moved objects' transforms are worked out again; no GL is touched. Aim:
// under 1 ms a frame in a Release build.

#include "engine/ClassRegistry.h"
#include "engine/MemoryPrefStore.h"
#include "engine/RecordingBackends.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/SceneSource.h"
#include "engine/Shape.h"
#include "engine/render/FrameBuilder.h"

#include "platform/Camera.h"
#include "platform/SceneObject.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

// Times FrameBuilder::build together with the small step that moves the vehicles and camera before
// it. Town builds its scene from code and keeps pointers into it; the benchmark then alternates
// drive and build, without running runtime frames. One drive and build happen before the timed
// loop, so the first build of the new scene stays out of the result. The counters are sums over
// the loop divided by the iteration count.
constexpr int kProps = 4000;
constexpr int kVehicles = 20;
constexpr int kVehicleParts = 6;

// The runtime is declared after the sources and backends it is constructed from, so it is
// destroyed before them. The scene callback captures this, so a Town has to stay where it was
// constructed.
struct Town {
  engine::CodeSceneSource scenes;
  engine::MemoryPrefStore prefs;
  engine::ClassRegistry registry;
  engine::RecordingBackends backends;
  std::unique_ptr<engine::Runtime> runtime;
  std::vector<SceneObject*> vehicles;
  SceneObject* camera = nullptr;

  Town() {
    scenes.add("town", [this](engine::Scene& s) {
      auto& ground = s.create("Ground").add<engine::Shape>();
      ground.kind = engine::ShapeKind::Plane;
      ground.size = {1200, 0, 1200};
      const engine::ShapeKind kinds[] = {engine::ShapeKind::Box, engine::ShapeKind::RoundedBox,
                                         engine::ShapeKind::Cylinder};
      for (int i = 0; i < kProps; ++i) {
        auto& prop = s.create("Prop");
        // A grid 80 props wide, 12 units apart, and 50 rows deep: prop 85 is column 5, row 1, so
        // it stands at x = -420, z = -288.
        prop.setLocalPosition(
            {static_cast<float>(i % 80) * 12 - 480, 1, static_cast<float>(i / 80) * 12 - 300});
        auto& shape = prop.add<engine::Shape>();
        shape.kind = kinds[i % 3];
        shape.size = {2, 2 + static_cast<float>(i % 5), 2};
        shape.colour = {0.5f + 0.1f * static_cast<float>(i % 4), 0.5f, 0.5f, 1};
      }
      for (int v = 0; v < kVehicles; ++v) {
        auto& vehicle = s.create("Vehicle");
        for (int p = 0; p < kVehicleParts; ++p) {
          auto& part = s.create("Part", &vehicle);
          part.setLocalPosition({0, 1, static_cast<float>(p) - 2.5f});
          part.add<engine::Shape>().kind =
              p < 2 ? engine::ShapeKind::Cylinder : engine::ShapeKind::RoundedBox;
        }
        vehicles.push_back(&vehicle);
      }
      camera = &s.create("Camera");
      camera->add<Camera>();
    });
    runtime = std::make_unique<engine::Runtime>(scenes, prefs, registry, backends.backends());
    // The callback above runs here and fills vehicles and camera, which drive dereferences.
    runtime->begin();
  }

  void drive(int frame) {
    for (int v = 0; v < kVehicles; ++v) {
      // Vehicles sit one radian apart on a circle of radius 200, and each frame adds 0.01 radian,
      // about 2 units of travel, so every vehicle's transform changes on every call.
      const float t = static_cast<float>(frame) * 0.01f + static_cast<float>(v);
      vehicles[static_cast<std::size_t>(v)]->setLocalPosition(
          {std::sin(t) * 200, 0, std::cos(t) * 200});
      vehicles[static_cast<std::size_t>(v)]->setLocalRotation(glm::angleAxis(t, Vec3(0, 1, 0)));
    }
    // Set after the loop so that it follows vehicle 0's new position; the offset is along fixed
    // axes and does not turn with the vehicle.
    camera->setLocalPosition(vehicles[0]->localPosition() + Vec3(0, 3, -8));
  }
};

void BM_FrameDescription(benchmark::State& state) {
  Town town;
  engine::FrameBuilder builder;
  int frame = 0;
  town.drive(frame);
  builder.build(*town.runtime->scene(), {1280, 720});
  double drawn = 0, batches = 0, recomputed = 0;
  for (auto _ : state) {
    // Incremented first, because frame 0 was already built before the loop.
    town.drive(++frame);
    const auto& f = builder.build(*town.runtime->scene(), {1280, 720});
    drawn += f.drawn;
    batches += static_cast<double>(f.opaque.size() + f.blended.size());
    // Read after build, so that it belongs to the frame just described.
    recomputed += static_cast<double>(builder.flatScene().recomputed());
  }
  const auto frames = static_cast<double>(state.iterations());
  state.counters["drawn"] = drawn / frames;
  state.counters["batches"] = batches / frames;
  state.counters["moved_transforms"] = recomputed / frames;
  state.SetLabel(std::to_string(kProps) + " still props, " + std::to_string(kVehicles) +
                 " vehicles of " + std::to_string(kVehicleParts) + " shapes driving");
}
BENCHMARK(BM_FrameDescription)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
