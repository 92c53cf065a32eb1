#include "engine/Runtime.h"

#include <algorithm>

namespace engine {

Runtime::Runtime(SceneSource& source, ProgressStore& prefs, const ClassRegistry& registry,
                 RuntimeOptions options)
    : source_(source), prefs_(prefs), registry_(registry), options_(options),
      failures_(events_, clock_), device_(events_, clock_, options.seed),
      ads_(events_, clock_), context_{clock_, *this,       audio_,    input_,  device_,  ads_,
                                      prefs_, vehicleKit_, failures_, events_, registry_} {}

Runtime::~Runtime() {
  if (scene_ && physics_) physics_->sceneUnloading(*scene_);
  scene_.reset();
}

void Runtime::record(std::string_view category, std::string_view text) {
  events_.record(clock_.time(), clock_.frameCount(), category, text);
}

bool Runtime::begin(std::string_view firstScene) {
  const auto& list = source_.buildList();
  std::string name(firstScene);
  if (name.empty()) {
    if (list.empty()) {
      record("fault", "the build list is empty");
      return false;
    }
    name = list.front();
  }
  auto it = std::find(list.begin(), list.end(), name);
  if (it == list.end()) {
    record("fault", "no scene named \"" + name + "\" in the build list");
    return false;
  }
  return enter(name, static_cast<int>(it - list.begin()));
}

bool Runtime::enter(const std::string& name, int buildIndex) {
  auto next = std::make_unique<Scene>(context_, name, buildIndex);
  std::string error;
  if (!source_.build(name, *next, error)) {
    record("fault", "scene \"" + name + "\" not entered: " + error);
    return false;
  }
  if (scene_ && physics_) physics_->sceneUnloading(*scene_);
  // The old scene's behaviours, routines and tweens go with it.
  scene_.reset();
  scene_ = std::move(next);
  physicsAccumulator_ = 0.0;
  record("scene", name);
  prefs_.checkpoint();
  scene_->enter();
  if (sceneEntered_) sceneEntered_(*scene_);
  return true;
}

// The frame order. Nothing else in the game relies on another order.
//   1. clock: frame k carries time k * dt (frame 0, the first, has time 0 and no step)
//   2. input: the runner has applied this frame's window events or scripted input
//   3. start of behaviours enabled since the last frame (and of those their starts enable)
//   4. physics: whole fixed steps for the frame's time, contacts reported after each step
//   5. frame ticks
//   6. timed routines whose wait is over
//   7. tweens
//   8. late ticks
//   9. frame systems (addFrameSystem), in the order added: the chase camera places itself here
//  10. removals from the scene, then a requested scene load (the new scene's objects wake
//      and enable here; their start opens the next frame)
//  11. stored-progress commit: the frame's writes in one transaction
void Runtime::runFrame(double dt) {
  if (!firstFrameDone_) {
    clock_.beginFirstFrame();
    firstFrameDone_ = true;
  } else {
    clock_.advance(dt);
  }
  if (scene_) {
    Scene& scene = *scene_;
    scene.runStarts();
    if (physics_) {
      physicsAccumulator_ += clock_.deltaTime();
      // A step due within a microsecond runs now, so 60 frames of 1/60 s give 60 steps.
      while (physicsAccumulator_ + 1e-6 >= options_.physicsStep) {
        physicsAccumulator_ -= options_.physicsStep;
        physics_->step(scene, options_.physicsStep);
      }
    }
    scene.runTicks();
    scene.runRoutines();
    scene.runTweens();
    scene.runLateTicks();
    for (FrameSystem* system : frameSystems_)
      system->afterLateTicks(scene);
    scene.runRemovals();
  }
  if (pendingLoad_) {
    std::string name = std::move(*pendingLoad_);
    pendingLoad_.reset();
    const auto& list = source_.buildList();
    auto it = std::find(list.begin(), list.end(), name);
    enter(name, it == list.end() ? -1 : static_cast<int>(it - list.begin()));
  }
  prefs_.commit();
  input_.clearAxes();
}

void Runtime::shutdown() {
  prefs_.commit();
}

void Runtime::load(std::string_view name) {
  const auto& list = source_.buildList();
  if (std::find(list.begin(), list.end(), name) == list.end()) {
    failures_.reportOnce("load|" + std::string(name),
                         "no scene named \"" + std::string(name) + "\" in the build list");
    return;
  }
  pendingLoad_ = std::string(name);
}

void Runtime::reloadActive() {
  if (!scene_) return;
  const auto& list = source_.buildList();
  const int index = scene_->buildIndex();
  pendingLoad_ = index >= 0 && index < static_cast<int>(list.size())
                     ? list[static_cast<std::size_t>(index)]
                     : scene_->name();
}

std::string Runtime::activeName() const {
  return scene_ ? scene_->name() : std::string();
}

int Runtime::activeBuildIndex() const {
  return scene_ ? scene_->buildIndex() : -1;
}

} // namespace engine
