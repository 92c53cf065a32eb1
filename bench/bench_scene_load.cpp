// Loading a scene file: parse, validate and instantiate a generated 5,000-object scene made
// mostly of prefab instances (1,000 zones, 500 buttons bound to the controller, 7 buses) with
// references by id and path resolved at the end. Aim: under 30 ms in a Release build.

#include "engine/ClassRegistry.h"
#include "engine/MemoryPrefStore.h"
#include "engine/RecordingBackends.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/assembly/ComponentTable.h"
#include "engine/scenes/JsonSceneSource.h"

#include "platform/Animator.h"
#include "platform/Behaviour.h"
#include "platform/Layout.h"
#include "platform/Physics.h"
#include "platform/Sound.h"
#include "platform/VehicleKit.h"
#include "platform/Widgets.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>

namespace {

constexpr int kZones = 1000;   // 3 objects each
constexpr int kButtons = 500;  // 2 objects each
constexpr int kBuses = 7;      // 5 objects each
// Fixed parts make 1 controller + 4 canvas objects + 1000 for buttons + 35 for buses + 3000 for
// zones + 1 props parent = 4041, so 959 trees fill up the rest. If the other counts are raised
// past this total, no tree is written and the scene comes out larger than kObjects.
constexpr int kObjects = 5000; // with the plain props that fill up the rest

// Receives the scene's widest set of references: 1000 zones and 7 buses by id, the panels and
// timer by path. The operations have empty bodies because the benchmark binds them and clicks
// nothing.
class BenchController : public Behaviour {
public:
  List<Ref<SceneObject>> panel;
  List<Ref<SceneObject>> player;
  List<Ref<SceneObject>> zones;
  List<float> levelTime;
  Ref<Text> timer;
  void pause() {}
  void press(int) {}
  // These strings are the keys under "fields" and the names after "call" in the generated JSON, so
  // renaming one means changing the text in generatedScene too.
  void describe(Fields& f) override {
    f("panel", panel)("player", player)("zones", zones)("levelTime", levelTime)("timer", timer);
    f.op("pause", &BenchController::pause).op("press", &BenchController::press);
  }
};

// Its values come from two places: the bus prefab gives door, game and notes, and each bus in the
// scene gives its own distance. The prefab's notes list holds a null entry beside a path, so an
// empty reference is loaded as well.
class BenchHandler : public Behaviour {
public:
  float distance = 0;
  Ref<SceneObject> door;
  Ref<BenchController> game;
  List<Ref<SceneObject>> notes;
  void describe(Fields& f) override {
    f("distance", distance)("door", door)("game", game)("notes", notes);
  }
};

// Binary mode keeps the bytes on disk equal to the string, so sceneBytes matches the file. The
// temporary stream closes at the end of the statement, before anything reads the file.
void write(const std::filesystem::path& file, const std::string& text) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

// Builds the JSON by appending and keeps a tally in objects beside it. The tally is kept by hand:
// each amount added must equal the number of objects in the prefab or literal just written, or the
// tree loop stops at the wrong total.
std::string generatedScene() {
  std::string s = R"({"objects": [
  {"name": "Controller", "id": "controller", "behaviours": [{"class": "BenchController", "fields": {
    "panel": ["Canvas/Pause", "Canvas/Complete"], "timer": "Canvas/Timer",
    "levelTime": [120, 90, 150, 100, 200],
    "player": [)";
  // These ids name buses and zones that stand later in the file, so they can't be resolved while
  // the controller is being read.
  for (int i = 0; i < kBuses; ++i)
    s += (i ? ", " : "") + std::string("\"#bus") + std::to_string(i) + "\"";
  s += "], \"zones\": [";
  for (int i = 0; i < kZones; ++i)
    s += (i ? ", " : "") + std::string("\"#zone") + std::to_string(i) + "\"";
  s += "]}}]},\n";
  int objects = 1;
  s +=
      R"(  {"name": "Canvas", "children": [{"name": "Pause", "active": false}, {"name": "Complete", "active": false},
    {"name": "Timer", "components": [{"type": "Text", "text": "00:00"}]})";
  objects += 4;
  // Buttons lie in rows of 20, 40 units apart: button 45 is at x = 45 % 20 * 40 = 200, y = 45 / 20
  // * 40 = 80. Each one passes its own index to press.
  for (int i = 0; i < kButtons; ++i) {
    s += ",\n    {\"prefab\": \"button\", \"name\": \"Button " + std::to_string(i) +
         "\", \"transform\": {\"position\": [" + std::to_string(i % 20 * 40) + ", " +
         std::to_string(i / 20 * 40) + ", 0]}, \"components\": [{\"type\": \"Button\", " +
         "\"onClick\": [{\"target\": \"#controller\", \"call\": \"press\", \"arg\": " +
         std::to_string(i) + "}]}]}";
    objects += 2;
  }
  // Closes the canvas's children and the canvas. No comma follows, since every later top-level
  // object starts with its own.
  s += "]}";
  for (int i = 0; i < kBuses; ++i) {
    s += ",\n  {\"prefab\": \"bus\", \"name\": \"Bus " + std::to_string(i) + "\", \"id\": \"bus" +
         std::to_string(i) + "\", \"active\": " + (i == 0 ? "true" : "false") +
         ", \"behaviours\": [{\"class\": \"BenchHandler\", \"fields\": {\"distance\": " +
         std::to_string(8 + i) + "}}]}";
    objects += 5;
  }
  // The factors 7 and 13 share no divisor with 900 and 1100, so no two zones coincide. Zone 200
  // lands at x = 1400 % 900 = 500, z = 2600 % 1100 = 300.
  for (int i = 0; i < kZones; ++i) {
    s += ",\n  {\"prefab\": \"zone\", \"name\": \"Zone " + std::to_string(i) +
         "\", \"id\": \"zone" + std::to_string(i) + "\", \"tag\": \"" +
         (i % 2 ? "Droppasnger" : "pickpasnger") + "\", \"transform\": {\"position\": [" +
         std::to_string(i * 7 % 900) + ", 0, " + std::to_string(i * 13 % 1100) +
         "], \"rotation\": [0, " + std::to_string(i % 360) + ", 0]}}";
    objects += 3;
  }
  s += ",\n  {\"name\": \"Props\", \"children\": [";
  ++objects;
  // Runs on the tally, while i only numbers the trees, from 0 to 958 with the present counts.
  for (int i = 0; objects < kObjects; ++i, ++objects)
    s += std::string(i ? ",\n    " : "\n    ") + "{\"name\": \"Tree " + std::to_string(i) +
         "\", \"transform\": {\"position\": [" + std::to_string(i * 3 % 1000) + ", 0, " +
         std::to_string(i * 11 % 1000) + "]}, \"components\": [{\"type\": \"Shape\", \"kind\": " +
         "\"cylinder\", \"size\": [1, 6, 1], \"material\": \"bark\"}]}";
  s += "]}\n]}\n";
  return s;
}

struct GeneratedAssets {
  std::filesystem::path dir;
  std::size_t sceneBytes = 0;

  GeneratedAssets() {
    // A random suffix keeps runs at the same time out of each other's directory.
    std::random_device seed;
    dir =
        std::filesystem::temp_directory_path() / ("roadline-bench-scene-" + std::to_string(seed()));
    write(dir / "build.json", R"({"scenes": [{"name": "Big", "file": "big.json"}]})");
    write(dir / "assets.json", R"({
      "sprites": {"button": {"color": "#3366ff"}},
      "materials": {"bark": {"color": "#664422"}, "paint": {"color": "#cc2222"}, "zone": {"color": "#00ff0080"}},
      "sounds": {"door": {"tone": {"hz": 220, "seconds": 0.5}}}})");
    write(dir / "prefabs" / "zone.json", R"({"name": "Zone", "tag": "pickpasnger",
      "components": [{"type": "BoxCollider", "size": [4, 2, 4], "trigger": true}],
      "children": [{"name": "Marker", "components": [{"type": "Shape", "kind": "cylinder", "size": [4, 0.1, 4], "material": "zone"}]},
                   {"name": "Figure", "active": false}]})");
    write(dir / "prefabs" / "button.json", R"({"name": "Button",
      "components": [{"type": "Image", "sprite": "button"}, {"type": "Button"}],
      "children": [{"name": "Label", "components": [{"type": "Text", "text": "Level"}]}]})");
    // Five objects: Bus, Body, Door, Note and Seat.
    write(dir / "prefabs" / "bus.json", R"({"name": "Bus", "tag": "Player",
      "components": [{"type": "RigidBody", "mass": 4000, "drag": 0.01}, {"type": "Vehicle"}],
      "behaviours": [{"class": "BenchHandler", "fields": {"door": "./Body/Door", "game": "#controller", "notes": ["./Body/Note", null]}}],
      "children": [{"name": "Body", "components": [{"type": "Shape", "size": [2.5, 3, 11], "material": "paint"}],
                    "children": [{"name": "Door", "components": [{"type": "Animator", "parameters": {"DoorOpen": false}}, {"type": "Sound", "clip": "door"}]},
                                 {"name": "Note", "active": false}, {"name": "Seat"}]}]})");
    const std::string scene = generatedScene();
    sceneBytes = scene.size();
    write(dir / "scenes" / "big.json", scene);
  }
  ~GeneratedAssets() {
    // The overload with an error code doesn't throw for a failed removal, which would end the
    // program if it left a destructor.
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
  }
};

void BM_SceneLoad(benchmark::State& state) {
  // Declared first, so the directory is removed only after the source and runtime are destroyed.
  GeneratedAssets assets;
  engine::ClassRegistry registry;
  registry.add<BenchController>("BenchController");
  registry.add<BenchHandler>("BenchHandler");
  engine::JsonSceneSource source(assets.dir, registry, engine::makeComponentTable());
  engine::MemoryPrefStore prefs;
  engine::RecordingBackends backends;
  // Never begun: it only lends its context to the scenes built below.
  engine::Runtime runtime(source, prefs, registry, backends.backends());
  std::size_t objects = 0;
  for (auto _ : state) {
    auto scene = std::make_unique<engine::Scene>(runtime.context(), "Big", 0);
    std::string error;
    if (!source.build("Big", *scene, error)) {
      state.SkipWithError(error.substr(0, 400).c_str());
      return;
    }
    objects = scene->objectCount();
    state.PauseTiming();
    // Destroyed here, while the clock is stopped; left to the end of the loop body, the teardown
    // would be timed as loading.
    scene.reset();
    state.ResumeTiming();
  }
  state.counters["objects"] = static_cast<double>(objects);
  state.counters["scene_kB"] = static_cast<double>(assets.sceneBytes) / 1024.0;
}
BENCHMARK(BM_SceneLoad)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
