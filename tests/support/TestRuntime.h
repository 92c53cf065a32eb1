#pragma once
// A runtime over scenes built in code, for unit tests: memory store, no window, fixed step.

#include "engine/ClassRegistry.h"
#include "engine/MemoryPrefStore.h"
#include "engine/Runtime.h"
#include "engine/SceneSource.h"

#include "platform/Behaviour.h"

#include <cmath>
#include <string>
#include <vector>

namespace test {

constexpr double kDt = 1.0 / 60.0;

struct TestRuntime {
  engine::CodeSceneSource scenes;
  engine::MemoryPrefStore prefs;
  engine::ClassRegistry registry;
  std::unique_ptr<engine::Runtime> runtime;

  // Builds the runtime and enters the first scene (or the named one), then runs frame 0.
  engine::Runtime& begin(std::string_view first = {}) {
    runtime = std::make_unique<engine::Runtime>(scenes, prefs, registry);
    runtime->device().setOpener([](std::string_view) { return true; });
    runtime->begin(first);
    runtime->runFrame(kDt);
    return *runtime;
  }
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
  std::vector<std::string> faults() {
    std::vector<std::string> lines;
    for (auto& e : runtime->events().events())
      if (e.category == "fault") lines.push_back(e.text);
    return lines;
  }
  std::vector<std::string> logs() {
    std::vector<std::string> lines;
    for (auto& e : runtime->events().events())
      if (e.category == "log") lines.push_back(e.text);
    return lines;
  }
};

} // namespace test
