/*
 * Measures what frames cost in an open window and prints a report. After the caller's start
 * function and a few settling frames, it runs the game with an autopilot at the wheel, then
 * repeats shorter runs with each layer finished separately and with fragments counted, and last
 * times frames that only clear and present. The phases share the session's frame times and the
 * driving lambda, so figures are taken out before the next phase starts. Closing the window cuts
 * the remaining phases short.
 */
#include "app/FrameBench.h"

#include "engine/physics/DrivenVehicle.h"
#include "engine/render/GlObjects.h"
#include "engine/render/SceneScale.h"
#include "engine/traffic/TrafficSystem.h"
#include "engine/vehicles/Autopilot.h"
#include "engine/vehicles/RoadNetwork.h"
#include "engine/vehicles/VehicleSystem.h"
#include "engine/window/SceneLayer.h"

#include "platform/Physics.h"
#include "platform/SceneObject.h"

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>

namespace app {

namespace {

// Nearest rank, on a copy so the caller's order stays. For ten values p = 0.95 gives 0.95 * 9 +
// 0.5 = 9.05, index 9, the largest. The test for empty also keeps size() - 1 from wrapping round.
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
  // Starting at zero with a strict comparison, a zone exactly at the vehicle's position is never
  // chosen.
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
  // User and system time together. Threads running side by side add up, so this can grow faster
  // than the clock on the wall.
  return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// Per-frame milliseconds of the window's parts: the 3D scene (the bottom layer, its stretch
// included) and the layers over it (the user interface, adverts, overlay).
class Parts {
public:
  void add(WindowSession& session) {
    const std::vector<double>& layers = session.layers().layerMs();
    // A frame without layers adds to none of the three lists, so they stay equally long. Layer
    // times of 4, 1 and 0.5 ms are stored as 4 for the scene and 1.5 for the interface.
    if (layers.empty()) return;
    scene_.push_back(layers.front());
    double over = 0;
    for (std::size_t i = 1; i < layers.size(); ++i)
      over += layers[i];
    ui_.push_back(over);
    stretch_.push_back(session.sceneLayer().stretchMs());
  }
  double scene() const { return percentile(scene_, 0.5); }
  double stretch() const { return percentile(stretch_, 0.5); }
  double ui() const { return percentile(ui_, 0.5); }
  std::size_t frames() const { return scene_.size(); }

private:
  std::vector<double> scene_, stretch_, ui_;
};

// The mean over at most kFrames frames, or nothing when the context lacks the query or no frame
// could run.
std::optional<double> fragmentsPerFrame(const std::function<void()>& frame,
                                        const std::function<bool()>& running) {
#ifdef __EMSCRIPTEN__
  // WebGL2 counts no fragments.
  (void)frame;
  (void)running;
  return std::nullopt;
#else
  if (!epoxy_has_gl_extension("GL_ARB_pipeline_statistics_query")) return std::nullopt;
  // The extension's count of fragment shader runs.
  constexpr GLenum kFragmentShaderInvocations = 0x82F4;
  constexpr int kFrames = 30;
  GLuint query = 0;
  glGenQueries(1, &query);
  double total = 0;
  int counted = 0;
  // running() is asked before each frame, so counted is exactly the number of frames added to
  // total.
  for (; counted < kFrames && running(); ++counted) {
    glBeginQuery(kFragmentShaderInvocations, query);
    frame();
    glEndQuery(kFragmentShaderInvocations);
    GLuint n = 0;
    // Asking for the result waits until the GPU has finished the frame, so these frames are no use
    // for timing.
    glGetQueryObjectuiv(query, GL_QUERY_RESULT, &n);
    total += n;
  }
  glDeleteQueries(1, &query);
  return counted ? std::optional<double>(total / counted) : std::nullopt;
#endif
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
  // A failed start ends the run without a report.
  if (!start()) return 1;
  bool closed = session.closed();
  // Set after start(), which may install a callback of its own, as runCommandLine's does for a
  // script. closed is kept once true.
  session.setAfterPresent([&] {
    session.pollEvents();
    closed = closed || session.closed();
  });
  const long frames = *options.benchFrames;
  const double dt = options.dt;

  std::unique_ptr<engine::Autopilot> pilot;
  engine::VehicleRig* piloted = nullptr;
  long drivenFrames = 0;
  // One frame with the autopilot at the wheel of whatever the player drives now.
  auto driveFrame = [&] {
    engine::Scene* scene = game.runtime->scene();
    engine::VehicleRig* rig = scene ? game.vehicles->drivenRig(*scene) : nullptr;
    // The driven vehicle can change, or vanish, between frames. The old pilot's inputs are
    // released first so that none stays held for the next vehicle; the new pilot gets roads and a
    // target gathered for its own rig. With no rig the frame runs undriven.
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
  };
  auto running = [&] { return !closed && !game.runtime->quitRequested(); };
  // A few frames to settle (textures painted, meshes made, the camera placed).
  for (int i = 0; i < 30 && !closed; ++i)
    game.runtime->runFrame(dt);
  // Drops the times of the frames run so far, so that they don't weigh on the median.
  session.frameTimes().clear();
  long drawCalls = 0, triangles = 0;
  Parts quick;
  const double cpuBefore = cpuMs();
  for (long i = 0; i < frames && running(); ++i) {
    driveFrame();
    drawCalls += session.lastStats().drawCalls;
    triangles += session.lastStats().triangles;
    quick.add(session);
  }
  // A copy, because the session's list is cleared for the next phase.
  const std::vector<double> gameFrames = session.frameTimes();
  const long measured = static_cast<long>(gameFrames.size());
  // At least 1 in the divisor, for a window closed before the first measured frame.
  const double gameCpu = (cpuMs() - cpuBefore) / static_cast<double>(std::max(measured, 1L));
  // The peak never falls again, so it is read before the later phases can raise it.
  const long peak = peakMemoryKiB();
  // driveFrame goes on counting in the later phases; the report wants the number up to here.
  const long drivenMeasured = drivenFrames;
  const float renderScale = session.sceneLayer().renderScale();

  // Frames whose every layer is finished before the next one starts: what the rasteriser spends
  // on each part. Waiting stalls the pipeline, so these are apart from the frames above.
  session.layers().setWaitEachLayer(true);
  session.sceneLayer().setWaitForStretch(true);
  Parts finished;
  session.frameTimes().clear();
  // A quarter of the measured frames, within 30 and 300: 40 asked for gives 30, 600 gives 150,
  // 4000 gives 300.
  for (long i = 0; i < std::clamp(frames / 4, 30L, 300L) && running(); ++i) {
    driveFrame();
    finished.add(session);
  }
  const double finishedFrame = percentile(session.frameTimes(), 0.5);
  session.layers().setWaitEachLayer(false);
  session.sceneLayer().setWaitForStretch(false);

  // Fragments shaded a frame, where the driver counts them (desktop GL's pipeline statistics;
  // a GLES context has no such query: scripts/bench-frames counts them with Mesa's HUD then).
  const std::optional<double> fragments = fragmentsPerFrame([&] { driveFrame(); }, running);
  // The last driven frame is over, so no input is left held by the autopilot.
  engine::Autopilot::release(game.inputs);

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
    // The first interval is skipped because it also holds the work between setting last and
    // entering the loop; 60 frames give 59 intervals.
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
              drivenMeasured);
  std::printf("  frame: median %.2f ms, 95th percentile %.2f ms (%.0f frames a second)\n", median,
              p95, median > 0 ? 1000.0 / median : 0.0);
  std::printf("  CPU time a frame, all threads: %.2f ms; an empty frame %.2f ms\n", gameCpu,
              emptyCpu);
  // Whole-number means, with the fraction cut off, and 0 when no frame was measured.
  std::printf("  draw calls %ld, triangles %ld a frame (mean)\n",
              measured ? drawCalls / measured : 0, measured ? triangles / measured : 0);
  const glm::ivec2 scaled = renderScale < 1.0f ? engine::scaledSize(screen, renderScale) : screen;
  std::printf("  render scale %.3f: the 3D scene drawn at %dx%d\n", renderScale, scaled.x,
              scaled.y);
  std::printf("  main thread a frame (medians): 3D scene %.2f ms (its stretch %.2f), user "
              "interface %.2f ms\n",
              quick.scene(), quick.stretch(), quick.ui());
  // The rest is what remains of the median frame: 20 ms less 12 for the scene and 5 for the
  // interface leaves 3. Medians taken separately can add up to more than the whole, hence the
  // floor at zero.
  std::printf("  each part finished (%zu frames, median %.2f ms): 3D scene %.2f ms (its stretch "
              "%.2f), user interface %.2f ms, the rest (game step, present) %.2f ms\n",
              finished.frames(), finishedFrame, finished.scene(), finished.stretch(), finished.ui(),
              std::max(0.0, finishedFrame - finished.scene() - finished.ui()));
  if (fragments)
    std::printf("  fragments shaded a frame: %.0f, %.2f per screen pixel\n", *fragments,
                *fragments / (static_cast<double>(screen.x) * screen.y));
  else
    std::printf("  fragments shaded: not counted by this context (GALLIUM_HUD=ps-invocations "
                "counts them: scripts/bench-frames)\n");
  std::printf("  empty frame (clear and present): median %.3f ms\n", emptyMedian);
  std::printf("  peak memory %.1f MiB\n", static_cast<double>(peak) / 1024.0);
  std::fflush(stdout);
  // A closed window gives 1 even though the figures were printed; a quit asked for by the game
  // only shortens the run and still gives 0.
  return closed ? 1 : 0;
}

} // namespace app
