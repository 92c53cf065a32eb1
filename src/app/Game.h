#pragma once
// Everything one run of the game is made of: the behaviour classes, the scenes from the
// assets folder, stored progress, the runtime and its physics, and the driving inputs.

#include "app/Options.h"

#include "engine/ClassRegistry.h"
#include "engine/DataDirectory.h"
#include "engine/DrivingInputs.h"
#include "engine/ProgressStore.h"
#include "engine/RecordingBackends.h"
#include "engine/Runtime.h"
#include "engine/SceneSource.h"

#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace engine {
class AnimatorSystem;
class BulletPhysics;
class PointerRouter;
class TrafficSystem;
class VehicleSystem;
} // namespace engine

namespace app {

struct Game {
  engine::ClassRegistry registry;
  std::unique_ptr<engine::SceneSource> scenes;
  std::optional<engine::TemporaryDataDirectory> temporaryData;
  std::unique_ptr<engine::ProgressStore> prefs;
  std::filesystem::path dataDirectory; // where prefs (and F12 screenshots) live
  // The backends of a headless run; a windowed runner hands in its own instead.
  std::unique_ptr<engine::RecordingBackends> recording;
  std::unique_ptr<engine::PhysicsStepper> physics;
  engine::BulletPhysics* bullet = nullptr; // the physics above, for scripts
  // Steps the physics above for the runtime, driving the vehicles from the inputs below.
  std::unique_ptr<engine::VehicleSystem> vehicles;
  // Drives the scene's road traffic before each step of the vehicles above.
  std::unique_ptr<engine::TrafficSystem> traffic;
  // Plays the animator clips of scene data (doors, the dashboard).
  std::unique_ptr<engine::AnimatorSystem> animators;
  // The user interface's presses, drags and clicks, handed to the runtime.
  std::unique_ptr<engine::PointerRouter> pointerRouter;
  std::unique_ptr<engine::Runtime> runtime;
  engine::DrivingInputs inputs;
  std::FILE* err = stderr; // where the game's own complaints go

  Game();
  ~Game();
  // Loads the first scene (or --scene) and runs frame 0. A --level that the first scene's
  // mode has no level for is refused (said on err) before frame 0.
  bool begin(const Options& options);
};

// The assets folder: --assets, else the one the game was built with.
std::filesystem::path assetsDirectory(const Options& options);

// The parts of a game that need no window nor backends: the behaviour classes, the scenes'
// build list and stored progress, opened and read (warnings about storage go to warn).
// nullptr, with the reason in error, when the assets cannot be read. Safe to run on a thread
// of its own while the window opens: it touches nothing but what it makes.
std::unique_ptr<Game> prepareGame(const Options& options, std::string& error,
                                  const std::function<void(const std::string&)>& warn);
// The rest of a prepared game: its runtime on the backends (see makeGame), physics, vehicles,
// animators; the game's own complaints go to err.
void completeGame(Game& game, const Options& options, std::FILE* err,
                  std::optional<engine::Backends> backends = std::nullopt);

// Both steps at once. Builds a game for the options; warnings about storage go to err. nullptr,
// with the reason in error, when the assets cannot be read. The runner chooses the backends:
// without any, the game runs on the recording (headless) set for the options' seed and screen size.
std::unique_ptr<Game> makeGame(const Options& options, std::FILE* err, std::string& error,
                               std::optional<engine::Backends> backends = std::nullopt);

} // namespace app
