#pragma once
// Helpers for the scene-file tests: fixture folders, throwaway asset folders written from
// text, and a runtime over a JsonSceneSource.

#include "engine/ClassRegistry.h"
#include "engine/MemoryPrefStore.h"
#include "engine/Runtime.h"
#include "engine/assembly/ComponentTable.h"
#include "engine/scenes/JsonSceneSource.h"
#include "support/SourceTree.h"
#include "support/TestRuntime.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace test {

inline std::filesystem::path sceneFixture(const std::string& name) {
  return test::fixture("scenes") / name;
}

// An assets folder in the temp directory, removed again at the end of the test.
class TempAssets {
public:
  TempAssets() {
    std::random_device seed;
    dir_ = std::filesystem::temp_directory_path() /
           ("roadline-scenes-" + std::to_string(seed()) + "-" + std::to_string(seed()));
    std::filesystem::create_directories(dir_);
  }
  ~TempAssets() {
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }
  TempAssets(const TempAssets&) = delete;
  TempAssets& operator=(const TempAssets&) = delete;

  TempAssets& write(const std::string& relative, const std::string& text) {
    const auto file = dir_ / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
    return *this;
  }
  // A build list of one scene "S" in scenes/s.json, with that file.
  TempAssets& scene(const std::string& text) {
    write("build.json", R"({"scenes": [{"name": "S", "file": "s.json"}]})");
    return write("scenes/s.json", text);
  }
  const std::filesystem::path& dir() const noexcept { return dir_; }

private:
  std::filesystem::path dir_;
};

// A runtime whose scenes come from an assets folder.
struct FileRuntime : test::RuntimeDriver {
  engine::ClassRegistry registry;
  engine::MemoryPrefStore prefs;
  std::unique_ptr<engine::JsonSceneSource> source;

  static constexpr double kDt = test::kDt;

  ~FileRuntime() { runtime.reset(); }

  // Registers nothing: the test adds its classes to `registry` first.
  bool begin(const std::filesystem::path& assets, std::string_view first = {}) {
    source =
        std::make_unique<engine::JsonSceneSource>(assets, registry, engine::makeComponentTable());
    runtime = std::make_unique<engine::Runtime>(*source, prefs, registry, backends.backends());
    runtime->setPointerSink(&pointerRouter);
    if (!runtime->begin(first)) return false;
    runtime->runFrame(kDt);
    return true;
  }
  // The errors of building scene name of the source (without entering it); empty if none.
  std::string buildErrors(const std::filesystem::path& assets, std::string_view name = "S") {
    source =
        std::make_unique<engine::JsonSceneSource>(assets, registry, engine::makeComponentTable());
    runtime = std::make_unique<engine::Runtime>(*source, prefs, registry, backends.backends());
    engine::Scene scene(runtime->context(), std::string(name), 0);
    std::string error;
    return source->build(name, scene, error) ? std::string() : error;
  }
};

} // namespace test
