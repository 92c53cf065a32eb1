#include "app/FrameBench.h"

#include "engine/physics/DrivenVehicle.h"
#include "engine/render/GlObjects.h"
#include "engine/traffic/TrafficSystem.h"
#include "engine/vehicles/Autopilot.h"
#include "engine/vehicles/RoadNetwork.h"
#include "engine/vehicles/VehicleSystem.h"

#include "platform/Physics.h"
#include "platform/SceneObject.h"

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>

namespace app {

namespace {

double percentile(std::vector<double> values, double p) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const auto i = static_cast<std::size_t>(p * static_cast<double>(values.size() - 1) + 0.5);
  return values[std::min(i, values.size() - 1)];
}

// Where the autopilot heads: the active trigger zone farthest from the vehicle (the level's
// last stop), else half a kilometre ahead.
Vec3 benchTarget(engine::Scene& scene, const SceneObject& vehicle) {
  Vec3 target = vehicle.position() + vehicle.rotation() * Vec3(0, 0, 500);
  float farthest = 0;
  for (const auto& object : scene.objects()) {
    if (object->removed() || !object->activeInHierarchy()) continue;
    const auto* zone = object->get<BoxCollider>();
    if (!zone || !zone->trigger || !zone->enabled) continue;
    const float d = distance(object->position(), vehicle.position());
    if (d > farthest) {
      farthest = d;
      target = object->position();
    }
  }
  return target;
}

// CPU time of every thread of the process so far (the software rasteriser draws on many).
double cpuMs() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  auto ms = [](const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
  return ms(usage.ru_utime) + ms(usage.ru_stime);
}

long peakMemoryKiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss; // KiB on Linux
}

} // namespace

int runFrameBench(const Options& options, Game& game, WindowSession& session,
                  const std::function<bool()>& start) {
  session.setPlayerInput(false);
  if (!start()) return 1;
  bool closed = session.closed();
  session.setAfterPresent([&] {
    session.pollEvents();
    closed = closed || session.closed();
  });
  const long frames = *options.benchFrames;
  const double dt = options.dt;

  std::unique_ptr<engine::Autopilot> pilot;
  engine::VehicleRig* piloted = nullptr;
  long drivenFrames = 0;
  // A few frames to settle (textures painted, meshes made, the camera placed).
  for (int i = 0; i < 30 && !closed; ++i)
    game.runtime->runFrame(dt);
  session.frameTimes().clear();
  long drawCalls = 0, triangles = 0;
  const double cpuBefore = cpuMs();
  for (long i = 0; i < frames && !closed && !game.runtime->quitRequested(); ++i) {
    engine::Scene* scene = game.runtime->scene();
    engine::VehicleRig* rig = scene ? game.vehicles->drivenRig(*scene) : nullptr;
    if (rig != piloted) {
      engine::Autopilot::release(game.inputs);
      pilot.reset();
      piloted = rig;
      if (rig)
        pilot = std::make_unique<engine::Autopilot>(*rig, engine::RoadNetwork::gather(*scene),
                                                    benchTarget(*scene, rig->object()),
                                                    game.traffic.get());
    }
    if (pilot) {
      pilot->drive(game.inputs);
      ++drivenFrames;
    }
    game.runtime->runFrame(dt);
    drawCalls += session.lastStats().drawCalls;
    triangles += session.lastStats().triangles;
  }
  engine::Autopilot::release(game.inputs);
  const std::vector<double> gameFrames = session.frameTimes();
  const long measured = static_cast<long>(gameFrames.size());
  const double gameCpu = (cpuMs() - cpuBefore) / static_cast<double>(std::max(measured, 1L));
  const long peak = peakMemoryKiB();

  // Frames that only clear and present, in the same window.
  std::vector<double> empty;
  auto last = std::chrono::steady_clock::now();
  const glm::ivec2 screen = session.window().drawableSize();
  const double emptyCpuBefore = cpuMs();
  for (long i = 0; i < std::max(frames, 60L) && !closed; ++i) {
    engine::RenderTarget::bindScreen(screen);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    session.window().present();
    const auto now = std::chrono::steady_clock::now();
    if (i > 0) empty.push_back(std::chrono::duration<double, std::milli>(now - last).count());
    last = now;
    session.pollEvents();
    closed = closed || session.closed();
  }
  const double emptyCpu =
      (cpuMs() - emptyCpuBefore) / static_cast<double>(std::max<std::size_t>(empty.size(), 1));
  game.runtime->shutdown();

  const double median = percentile(gameFrames, 0.5), p95 = percentile(gameFrames, 0.95);
  const double emptyMedian = percentile(empty, 0.5);
  const auto scene = game.runtime->activeName();
  std::printf("bench-frames: scene \"%s\", %ld frames at %dx%d (%s), %ld driven by the autopilot\n",
              scene.c_str(), measured, screen.x, screen.y, session.window().videoDriver(),
              drivenFrames);
  std::printf("  frame: median %.2f ms, 95th percentile %.2f ms (%.0f frames a second)\n", median,
              p95, median > 0 ? 1000.0 / median : 0.0);
  std::printf("  CPU time a frame, all threads: %.2f ms; an empty frame %.2f ms\n", gameCpu,
              emptyCpu);
  std::printf("  draw calls %ld, triangles %ld a frame (mean)\n",
              measured ? drawCalls / measured : 0, measured ? triangles / measured : 0);
  std::printf("  empty frame (clear and present): median %.3f ms; ratio %.1fx\n", emptyMedian,
              emptyMedian > 0 ? median / emptyMedian : 0.0);
  std::printf("  peak memory %.1f MiB\n", static_cast<double>(peak) / 1024.0);
  std::fflush(stdout);
  return closed ? 1 : 0;
}

} // namespace app
