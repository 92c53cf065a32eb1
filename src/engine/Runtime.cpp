#include "engine/Runtime.h"

#include "engine/Journal.h"

#include <algorithm>
#include <cmath>

namespace engine {

Runtime::Runtime(SceneSource& source, ProgressStore& prefs, const ClassRegistry& registry,
                 Backends backends, RuntimeOptions options)
    : source_(source), prefs_(prefs), registry_(registry), options_(options),
      failures_(events_, clock_), backends_(backends),
      translator_([this](const std::string& problem) { record("language", problem); }),
      quality_([this](const std::string& problem) { record("graphics", problem); }),
      traffic_([this](const std::string& problem) { record("traffic", problem); }),
      context_{clock_,           *this,         backends_.audio, backends_.input,
               backends_.device, backends_.ads, prefs_,          backends_.vehicleKit,
               translator_,      quality_,      traffic_,        failures_,
               events_,          registry_} {
  if (backends_.journal) backends_.journal->bind(events_, clock_);
}

Runtime::~Runtime() {
  if (scene_ && physics_) physics_->sceneUnloading(*scene_);
  audioBook_.sceneUnloading();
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
  audioBook_.sceneUnloading();
  // The old scene's behaviours, routines and tweens go with it.
  scene_.reset();
  scene_ = std::move(next);
  ++sceneSerial_;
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
//   4. physics: whole fixed steps for the frame's time, contacts reported after each step;
//      at most options.maxPhysicsSteps a frame, the time beyond them dropped and counted
//   5. frame ticks
//   6. timed routines whose wait is over
//   7. tweens
//   8. late ticks
//   9. frame systems (addFrameSystem), in the order added: the chase camera places itself here;
//      then the user interface: snapping lists glide, the steering wheel returns and steers,
//      the control-layout groups follow the layout (the pointer sink's update)
//  10. removals from the scene, then a requested scene load (the new scene's objects wake
//      and enable here; their start opens the next frame)
//  11. stored-progress commit: the frame's writes in one transaction
//  12. presentation: the renderer draws the scene as this frame left it (none headless), then
//      the audio bookkeeping lists the frame's sound starts, stops and volumes and the audio
//      output plays them (none headless); per-frame input (pointer motion) is cleared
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
    if (physics_) stepPhysics(scene);
    scene.runTicks();
    scene.runRoutines();
    scene.runTweens();
    scene.runLateTicks();
    for (FrameSystem* system : frameSystems_)
      system->afterLateTicks(scene);
    if (pointerSink_)
      pointerSink_->update(scene, sceneSerial_, screenSize(), clock_.deltaTime(),
                           backends_.vehicleKit);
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
  if (scene_) present(*scene_);
  backends_.input.endFrame();
}

void Runtime::stepPhysics(Scene& scene) {
  physicsAccumulator_ += clock_.deltaTime();
  int steps = 0;
  // A step due within a microsecond runs now, so 60 frames of 1/60 s give 60 steps.
  while (physicsAccumulator_ + 1e-6 >= options_.physicsStep) {
    if (steps == options_.maxPhysicsSteps) {
      // Whole steps beyond the cap are dropped; the part of a step left over stays due.
      const double whole = std::floor((physicsAccumulator_ + 1e-6) / options_.physicsStep);
      dropped_.seconds += whole * options_.physicsStep;
      ++dropped_.frames;
      physicsAccumulator_ -= whole * options_.physicsStep;
      break;
    }
    physicsAccumulator_ -= options_.physicsStep;
    physics_->step(scene, options_.physicsStep);
    ++steps;
  }
}

void Runtime::present(Scene& scene) {
  if (backends_.presenter) backends_.presenter->draw(scene);
  const AudioFrame& frame = audioBook_.update(scene, backends_.audio.masterVolume());
  if (backends_.audioOutput) backends_.audioOutput->apply(frame);
}

void Runtime::pointerDown(std::int64_t id, glm::vec2 at) {
  const glm::ivec2 screen = screenSize();
  if (!primaryPointer_) {
    primaryPointer_ = id;
    backends_.input.setPointer(true, {at.x, static_cast<float>(screen.y) - at.y});
  }
  if (scene_ && pointerSink_) pointerSink_->down(*scene_, sceneSerial_, screen, at, id);
}

void Runtime::pointerMove(std::int64_t id, glm::vec2 at) {
  const glm::ivec2 screen = screenSize();
  // The mouse is where it is, pressed or not; a finger only while it is the primary pointer.
  if (id == primaryPointer_ || (id == 0 && !primaryPointer_)) {
    auto& input = backends_.input;
    const glm::vec2 inputAt{at.x, static_cast<float>(screen.y) - at.y};
    input.setAxis("Mouse X",
                  input.axis("Mouse X") + (inputAt.x - input.pointerPosition().x) * pointerSpeed_);
    input.setPointer(input.pointerHeld(), inputAt);
  }
  if (scene_ && pointerSink_) pointerSink_->move(*scene_, sceneSerial_, screen, at, id);
}

bool Runtime::pointerUp(std::int64_t id, glm::vec2 at) {
  const glm::ivec2 screen = screenSize();
  if (id == primaryPointer_) {
    primaryPointer_.reset();
    backends_.input.setPointer(false, {at.x, static_cast<float>(screen.y) - at.y});
  }
  return scene_ && pointerSink_ && pointerSink_->up(*scene_, sceneSerial_, screen, at, id);
}

void Runtime::pointersLost() {
  primaryPointer_.reset();
  backends_.input.setPointer(false, backends_.input.pointerPosition());
  if (pointerSink_) pointerSink_->cancelAll();
}

void Runtime::pointer(bool held, glm::vec2 at) {
  const float height = static_cast<float>(screenSize().y);
  // The user interface is laid out from the top left.
  const glm::vec2 uiAt{at.x, height - at.y};
  const bool wasHeld = backends_.input.pointerHeld();
  if (held && !wasHeld)
    pointerDown(0, uiAt);
  else if (!held && wasHeld)
    pointerUp(primaryPointer_.value_or(0), uiAt);
  else
    pointerMove(primaryPointer_.value_or(0), uiAt);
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
