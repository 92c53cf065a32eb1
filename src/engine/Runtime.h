#pragma once
// One run of the game: the app-wide services, the active scene, and the frame loop. The
// windowed and headless runners both drive it through runFrame.

#include "engine/AppContext.h"
#include "engine/AudioFrame.h"
#include "engine/Backends.h"
#include "engine/ClassRegistry.h"
#include "engine/EventLog.h"
#include "engine/FailureReporter.h"
#include "engine/FrameClock.h"
#include "engine/PointerSink.h"
#include "engine/ProgressStore.h"
#include "engine/QualityChoice.h"
#include "engine/Scene.h"
#include "engine/SceneSource.h"
#include "engine/TrafficChoice.h"
#include "engine/Translator.h"

#include "platform/SceneLoader.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// Steps the physics of a scene by one fixed step and reports the step's contacts.
class PhysicsStepper {
public:
  virtual ~PhysicsStepper() = default;
  virtual void step(Scene& scene, double fixedStep) = 0;
  // The scene is about to be discarded.
  virtual void sceneUnloading(Scene& scene) { (void)scene; }
};

// An engine system that works on the scene after the game has moved things for the frame (the
// chase camera follows the vehicle): it runs after the late ticks, before removals.
class FrameSystem {
public:
  virtual ~FrameSystem() = default;
  virtual void afterLateTicks(Scene& scene) = 0;
};

struct RuntimeOptions {
  // Length of one physics step, in seconds of scaled game time.
  double physicsStep = 1.0 / 60.0;
  // Most physics steps one frame runs; time beyond them is dropped and counted, so that a
  // slow frame (a window dragged, a breakpoint) never snowballs into ever longer frames.
  int maxPhysicsSteps = 8;
};

// Game time the physics cap has dropped.
struct DroppedPhysicsTime {
  double seconds = 0.0;
  std::uint64_t frames = 0; // frames that hit the cap
};

class Runtime final : public SceneLoader {
public:
  // The runner chooses the backends (see Backends.h); they must outlive the runtime.
  Runtime(SceneSource& source, ProgressStore& prefs, const ClassRegistry& registry,
          Backends backends, RuntimeOptions options = {});
  ~Runtime() override;

  // Loads the named scene (the first of the build list when empty) and enters it, ready for
  // frame 0. False, with the reason logged, when it cannot be built.
  bool begin(std::string_view firstScene = {});
  // One frame, in the order written in Runtime.cpp. The first call is frame 0 at time 0.
  void runFrame(double dt);
  // Commits stored progress; the app calls it on the way out.
  void shutdown();

  void load(std::string_view name) override;
  void reloadActive() override;
  std::string activeName() const override;
  int activeBuildIndex() const override;

  Scene* scene() noexcept { return scene_.get(); }
  SceneSource& sceneSource() noexcept { return source_; }
  const ClassRegistry& registry() const noexcept { return registry_; }
  FrameClock& clock() noexcept { return clock_; }
  EventLog& events() noexcept { return events_; }
  FailureReporter& failures() noexcept { return failures_; }
  DeviceBackend& device() noexcept { return backends_.device; }
  AdService& ads() noexcept { return backends_.ads; }
  Audio& audio() noexcept { return backends_.audio; }
  InputBackend& input() noexcept { return backends_.input; }
  VehicleKit& vehicleKit() noexcept { return backends_.vehicleKit; }
  ProgressStore& prefs() noexcept { return prefs_; }
  const AppContext& context() const noexcept { return context_; }
  bool quitRequested() const { return backends_.device.quitRequested(); }
  // The audio bookkeeping of the last frame (what started, stopped, changed volume).
  const AudioBook& audioBook() const noexcept { return audioBook_; }
  const DroppedPhysicsTime& droppedPhysicsTime() const noexcept { return dropped_; }

  // The pointer path, the same for a mouse, a touch and a script: the pointer state the game
  // reads (Input: the primary pointer, and "Mouse X"), and the user interface's presses, drags
  // and clicks (the pointer sink, PointerSink.h). The runner calls these between frames, as the
  // frame's input. Every pointer by its id (the mouse 0, each finger its own), at screen pixels
  // from the top left; the primary pointer is the first pressed while none is.
  void pointerDown(std::int64_t id, glm::vec2 at);
  void pointerMove(std::int64_t id, glm::vec2 at);
  // True when the pointer clicked a button.
  bool pointerUp(std::int64_t id, glm::vec2 at);
  // The mouse as Input gives it (origin bottom left): pressed, let go or moved.
  void pointer(bool held, glm::vec2 at);
  // Every pointer is let go without a click (the window lost focus).
  void pointersLost();
  // "Mouse X" per pixel of the primary pointer's horizontal motion (settings file).
  void setPointerSpeed(float perPixel) noexcept { pointerSpeed_ = perPixel; }
  // Where presses, drags and releases go (none: only the game's Input sees the pointers); it
  // must outlive the runtime's frames.
  void setPointerSink(PointerSink* sink) noexcept { pointerSink_ = sink; }
  PointerSink* pointerSink() const noexcept { return pointerSink_; }
  // The language shown and its catalogue (the user interface translates as it draws).
  Translator& translator() noexcept { return translator_; }
  // The graphics quality drawn (the window's renderer listens).
  QualityChoice& quality() noexcept { return quality_; }
  // The road traffic's density (the app's traffic system listens).
  TrafficChoice& traffic() noexcept { return traffic_; }
  // Screen pixels for user-interface layout: the device's screen size.
  glm::ivec2 screenSize() const { return backends_.device.screenSize(); }
  void resizeScreen(glm::ivec2 size) { backends_.device.resizeScreen(size); }

  void setPhysics(PhysicsStepper* physics) noexcept { physics_ = physics; }
  // Runs the system every frame, in the order added; it must outlive the runtime's frames.
  void addFrameSystem(FrameSystem& system) { frameSystems_.push_back(&system); }
  // Called after each scene is entered (the windowed runner builds its views here).
  void setSceneEntered(std::function<void(Scene&)> hook) { sceneEntered_ = std::move(hook); }

private:
  bool enter(const std::string& name, int buildIndex);
  void record(std::string_view category, std::string_view text);
  void stepPhysics(Scene& scene);
  void present(Scene& scene);

  SceneSource& source_;
  ProgressStore& prefs_;
  const ClassRegistry& registry_;
  RuntimeOptions options_;
  EventLog events_;
  FrameClock clock_;
  FailureReporter failures_;
  Backends backends_;
  Translator translator_;
  QualityChoice quality_;
  TrafficChoice traffic_;
  AppContext context_;
  AudioBook audioBook_;
  DroppedPhysicsTime dropped_;
  PointerSink* pointerSink_ = nullptr;
  std::optional<std::int64_t> primaryPointer_;
  float pointerSpeed_ = 0.1f;
  std::uint64_t sceneSerial_ = 0;
  std::unique_ptr<Scene> scene_;
  std::optional<std::string> pendingLoad_;
  PhysicsStepper* physics_ = nullptr;
  std::vector<FrameSystem*> frameSystems_;
  double physicsAccumulator_ = 0.0;
  bool firstFrameDone_ = false;
  std::function<void(Scene&)> sceneEntered_;
};

} // namespace engine
