#include "app/Game.h"

#include "app/GameClasses.h"
#include "app/Targets.h"

#include "engine/SqlitePrefStore.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/assembly/ComponentTable.h"
#include "engine/audio/SoundOutput.h"
#include "engine/input/LanguageSetting.h"
#include "engine/input/PlayerSettings.h"
#include "engine/physics/BulletPhysics.h"
#include "engine/scenes/JsonSceneSource.h"
#include "engine/traffic/TrafficSystem.h"
#include "engine/ui/PointerRouter.h"
#include "engine/vehicles/VehicleSystem.h"

#include "shell/LevelSelection.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace app {

std::filesystem::path assetsDirectory(const Options& options) {
  if (!options.assets.empty()) return options.assets;
  return ROADLINE_DEFAULT_ASSETS;
}

Game::Game() = default;
// The runtime goes first: it lets go of its scene through the vehicles and the physics.
Game::~Game() {
  runtime.reset();
}

namespace {
// The levels of the mode whose controller the active scene holds: the length of its level
// list. Nothing for a scene without one (the menus, which choose the level themselves).
std::optional<std::size_t> modeLevels(engine::Runtime& runtime) {
  const TargetResolver targets(runtime);
  for (const char* list : {"Gameplay.levels", "Trafficrulemode.levels", "OFFROADMODE.levels"}) {
    try {
      Target t = targets.resolve(list);
      if (t.field) return t.field->size();
    } catch (const TargetError&) {
    }
  }
  return std::nullopt;
}
// The catalogues, the language shown from the start, and where a player's choice is kept.
void startLanguage(Game& game, const Options& options) {
  engine::Translator& translator = game.runtime->translator();
  translator.setFolder(assetsDirectory(options) / "locale");
  const std::filesystem::path settings = game.dataDirectory / engine::kSettingsFileName;
  std::vector<std::string> ignored; // the window's runner reports the file's faults
  const std::optional<std::string> kept = engine::readPlayerSettings(settings, ignored).language;
  std::function<std::string()> system;
  if (options.playsForReal())
    system = [] {
      return engine::systemLanguage([](const char* name) { return std::getenv(name); });
    };
  if (!translator.show(engine::startLanguage(options.language, kept, system)))
    translator.show("en");
  translator.setKeeper([settings, err = game.err](const std::string& code) {
    std::string error;
    if (!engine::keepLanguage(settings, code, error))
      std::fprintf(err, "roadline: the language is not kept: %s\n", error.c_str());
  });
}

// The graphics quality from the start: --quality, else the player's kept choice, else default;
// a choice in the settings screen is kept there.
void startQuality(Game& game, const Options& options) {
  engine::QualityChoice& quality = game.runtime->quality();
  const std::filesystem::path settings = game.dataDirectory / engine::kSettingsFileName;
  std::vector<std::string> ignored; // the window's runner reports the file's faults
  const engine::GraphicsQuality kept = engine::readPlayerSettings(settings, ignored).quality;
  quality.show(options.quality ? *options.quality : engine::nameOf(kept));
  quality.setKeeper([settings, err = game.err](const std::string& name) {
    std::string error;
    if (!engine::keepSetting(settings, "quality", name, error))
      std::fprintf(err, "roadline: the graphics quality is not kept: %s\n", error.c_str());
  });
}

// The traffic density from the start: --traffic, else the player's kept choice, else normal;
// a choice in the settings screen is kept there, and each change reaches the traffic at once.
void startTraffic(Game& game, const Options& options) {
  engine::TrafficChoice& traffic = game.runtime->traffic();
  const std::filesystem::path settings = game.dataDirectory / engine::kSettingsFileName;
  std::vector<std::string> ignored; // the window's runner reports the file's faults
  const std::string kept = engine::readPlayerSettings(settings, ignored).traffic;
  traffic.show(options.traffic ? *options.traffic : kept);
  traffic.setApplier([system = game.traffic.get()](const std::string& name) {
    if (auto density = engine::trafficDensityNamed(name)) system->setDensity(*density);
  });
  traffic.setKeeper([settings, err = game.err](const std::string& name) {
    std::string error;
    if (!engine::keepSetting(settings, "traffic", name, error))
      std::fprintf(err, "roadline: the traffic density is not kept: %s\n", error.c_str());
  });
}

} // namespace

bool Game::begin(const Options& options) {
  if (options.level) LevelSelection::levelNO = *options.level;
  if (!runtime->begin(options.scene)) return false;
  if (options.level) {
    const auto levels = modeLevels(*runtime);
    if (levels && static_cast<std::size_t>(*options.level) >= *levels) {
      if (*levels == 0)
        std::fprintf(err, "roadline: --level %d: scene \"%s\" has no levels\n", *options.level,
                     runtime->activeName().c_str());
      else
        std::fprintf(err, "roadline: --level %d: scene \"%s\" has levels 0 to %zu\n",
                     *options.level, runtime->activeName().c_str(), *levels - 1);
      return false;
    }
  }
  runtime->runFrame(options.dt);
  return true;
}

std::unique_ptr<Game> prepareGame(const Options& options, std::string& error,
                                  const std::function<void(const std::string&)>& warn) {
  auto game = std::make_unique<Game>();
  registerGameClasses(game->registry);

  auto scenes = std::make_unique<engine::JsonSceneSource>(assetsDirectory(options), game->registry,
                                                          engine::makeComponentTable());
  if (scenes->buildList().empty()) {
    error = "no scenes in " + (assetsDirectory(options) / "build.json").string();
    for (const auto& e : scenes->validateAll())
      error += "\n  " + e;
    return nullptr;
  }
  game->scenes = std::move(scenes);

  // A headless, scripted or measuring run without --data-dir never touches the player's
  // progress.
  std::filesystem::path dataDir = options.dataDir;
  if (dataDir.empty()) {
    if (!options.playsForReal()) {
      game->temporaryData.emplace();
      dataDir = game->temporaryData->path();
    } else {
      dataDir = engine::defaultDataDirectory();
    }
  }
  game->dataDirectory = dataDir;
  game->prefs = engine::SqlitePrefStore::open(dataDir, warn);
  return game;
}

void completeGame(Game& game, const Options& options, std::FILE* err,
                  std::optional<engine::Backends> backends) {
  game.err = err;
  if (!backends) {
    game.recording = std::make_unique<engine::RecordingBackends>(options.seed, options.screen);
    backends.emplace(game.recording->backends());
  }
  engine::RuntimeOptions runtimeOptions;
  // A run at a fixed step never meets the physics cap, however long its step.
  runtimeOptions.maxPhysicsSteps =
      std::max(runtimeOptions.maxPhysicsSteps,
               static_cast<int>(std::ceil(options.dt / runtimeOptions.physicsStep - 1e-6)));
  game.runtime = std::make_unique<engine::Runtime>(*game.scenes, *game.prefs, game.registry,
                                                   *backends, runtimeOptions);
  auto physics = std::make_unique<engine::BulletPhysics>();
  game.bullet = physics.get();
  game.vehicles = std::make_unique<engine::VehicleSystem>(*physics, game.inputs);
  // Traffic moves before each step, which the vehicle package then takes.
  game.traffic = std::make_unique<engine::TrafficSystem>(*game.vehicles);
  game.runtime->setPhysics(game.traffic.get());
  game.runtime->addFrameSystem(*game.vehicles);
  game.animators = std::make_unique<engine::AnimatorSystem>();
  game.runtime->addFrameSystem(*game.animators);
  // On-screen driving controls and the steering wheel work the same inputs as keys and pads.
  game.pointerRouter = std::make_unique<engine::PointerRouter>();
  game.pointerRouter->setDrivingInputs(&game.inputs);
  game.runtime->setPointerSink(game.pointerRouter.get());
  game.physics = std::move(physics);
  startLanguage(game, options);
  startQuality(game, options);
  startTraffic(game, options);
  // The driven vehicle's indicator ticks where there is sound.
  if (auto* sound = dynamic_cast<engine::SoundOutput*>(backends->audioOutput))
    game.vehicles->setIndicatorTick([sound] { sound->playCue(engine::Cue::Tick); });
}

std::unique_ptr<Game> makeGame(const Options& options, std::FILE* err, std::string& error,
                               std::optional<engine::Backends> backends) {
  auto game = prepareGame(options, error, [err](const std::string& warning) {
    std::fprintf(err, "roadline: %s\n", warning.c_str());
  });
  if (game) completeGame(*game, options, err, backends);
  return game;
}

} // namespace app
