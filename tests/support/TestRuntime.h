#pragma once
// A runtime over scenes built in code, for unit tests: memory store, no window, fixed step.

#include "engine/ClassRegistry.h"
#include "engine/MemoryPrefStore.h"
#include "engine/RecordingBackends.h"
#include "engine/Runtime.h"
#include "engine/SceneSource.h"
#include "engine/ui/PointerRouter.h"

#include "platform/Behaviour.h"

#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace test {

constexpr double kDt = 1.0 / 60.0;

// Steps a runtime and looks into it. The runtimes that derive from it own what it runs on
// and let the runtime go first in their destructors.
struct RuntimeDriver {
  // What a headless run hands the runtime; declared first, so it outlives the runtime.
  engine::RecordingBackends backends;
  // The user interface's pointers, handed to the runtimes that begin() makes.
  engine::PointerRouter pointerRouter;
  std::unique_ptr<engine::Runtime> runtime;

  void frames(int n) {
    for (int i = 0; i < n; ++i)
      runtime->runFrame(kDt);
  }
  // Advances whole frames covering the given seconds.
  void wait(double seconds) { frames(static_cast<int>(std::lround(seconds / kDt))); }
  engine::Scene& scene() { return *runtime->scene(); }
  SceneObject& find(std::string_view path) {
    SceneObject* o = scene().find(path);
    if (!o) throw std::runtime_error("no object " + std::string(path));
    return *o;
  }
  double now() { return runtime->clock().time(); }
  std::vector<std::string> faults() const { return lines("fault"); }
  std::vector<std::string> logs() const { return lines("log"); }

private:
  std::vector<std::string> lines(std::string_view category) const {
    std::vector<std::string> found;
    for (auto& e : runtime->events().events())
      if (e.category == category) found.push_back(e.text);
    return found;
  }
};

struct TestRuntime : RuntimeDriver {
  engine::CodeSceneSource scenes;
  engine::MemoryPrefStore prefs;
  engine::ClassRegistry registry;

  ~TestRuntime() { runtime.reset(); }

  // Builds the runtime and enters the first scene (or the named one), then runs frame 0.
  engine::Runtime& begin(std::string_view first = {}) {
    runtime = std::make_unique<engine::Runtime>(scenes, prefs, registry, backends.backends());
    runtime->setPointerSink(&pointerRouter);
    runtime->begin(first);
    runtime->runFrame(kDt);
    return *runtime;
  }
};

} // namespace test
