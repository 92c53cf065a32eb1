#include "app/CommandLine.h"

#include "app/FrameBench.h"
#include "app/Game.h"
#include "app/GameClasses.h"
#include "app/GameCommands.h"
#include "app/Options.h"
#include "app/PrefsDump.h"
#include "app/Script.h"
#include "app/Validate.h"
#include "app/WindowedRunner.h"

#include "engine/BackgroundTask.h"
#include "engine/DataDirectory.h"

#include "shell/PrefKeys.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace app {

namespace {

void printLine(const std::string& line) {
  // Whatever bytes the line holds, a NUL too: texts and stored strings are printed whole.
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

// Prints every event as it happens, folding lines repeated frame after frame, while it lives:
// the game may run on after it (frames measured after a script).
class PrintedEvents {
public:
  PrintedEvents(Game& game, engine::EventPrinter& printer) : events_(game.runtime->events()) {
    events_.setSink([&printer](const engine::Event& e) { printer(e); });
  }
  PrintedEvents(const PrintedEvents&) = delete;
  PrintedEvents& operator=(const PrintedEvents&) = delete;
  ~PrintedEvents() { events_.setSink({}); }

private:
  engine::EventLog& events_;
};

// A script runs headless, or in the window when a session is given (frame by frame at the
// fixed step, every frame drawn).
int runScript(const Options& options, Game& game, WindowSession* window) {
  engine::EventPrinter printer(printLine);
  const PrintedEvents printed(game, printer);
  ScriptHooks hooks;
  hooks.begin = [&] {
    const bool entered = game.begin(options);
    printer.endFrame(game.runtime->clock().frameCount());
    return entered;
  };
  hooks.frameDone = [&] { printer.endFrame(game.runtime->clock().frameCount()); };
  hooks.keyIsString = [](std::string_view key) { return prefkeys::isStringKey(key); };
  hooks.out = [&](const std::string& line) {
    printer.flush();
    printLine(line);
  };
  ScriptRunner runner(*game.runtime, game.inputs, options.dt, hooks);
  addGameCommands(runner, game, window);
  int status = 0;
  if (options.script == "-") {
    status = runner.run(std::cin, "stdin");
  } else {
    // A directory opens as a stream that reads nothing: a script that ran no line and passed.
    std::error_code ignored;
    if (std::filesystem::is_directory(options.script, ignored)) {
      std::fprintf(stderr, "roadline: cannot read script %s: it is a directory\n",
                   options.script.c_str());
      return 2;
    }
    std::ifstream file(options.script);
    if (!file) {
      std::fprintf(stderr, "roadline: cannot read script %s\n", options.script.c_str());
      return 2;
    }
    status = runner.run(file, options.script);
    if (file.bad()) {
      std::fprintf(stderr, "roadline: cannot read script %s to its end\n", options.script.c_str());
      status = 2;
    }
  }
  printer.flush();
  game.runtime->shutdown();
  return status;
}

// A game prepared away from the window, with what it had to say.
struct PreparedGame {
  std::string error;
  std::vector<std::string> warnings;
  std::unique_ptr<Game> game; // made once the two above are there to be written
  double milliseconds = 0;    // what making it took, beside the window
  explicit PreparedGame(const Options& options) {
    const auto start = std::chrono::steady_clock::now();
    game = prepareGame(options, error,
                       [this](const std::string& warning) { warnings.push_back(warning); });
    milliseconds =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  }
};

int runHeadless(const Options& options, Game& game) {
  engine::EventPrinter printer(printLine);
  const PrintedEvents printed(game, printer);
  // Nothing reads the history back without a script; keep memory flat over long runs.
  game.runtime->events().setKeepHistory(false);
  if (!game.begin(options)) return 1;
  const double seconds = options.seconds.value_or(60.0);
  // At most kMaxRunSeconds / the smallest step: a count a long holds.
  const auto frames = static_cast<long>(seconds / options.dt + 0.5);
  for (long i = 0; i < frames && !game.runtime->quitRequested(); ++i) {
    game.runtime->runFrame(options.dt);
    printer.endFrame(game.runtime->clock().frameCount());
  }
  printer.flush();
  game.runtime->shutdown();
  return 0;
}

} // namespace

int runCommandLine(int argc, char** argv) {
  const auto started = std::chrono::steady_clock::now();
  std::string message;
  auto parsed = parseOptions(argc, argv, message);
  if (!parsed) {
    std::fprintf(stderr, "roadline: %s (see --help)\n", message.c_str());
    return 2;
  }
  Options options = *parsed;
  if (options.help) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (options.dumpPrefs) {
    const std::filesystem::path dir = options.dataDir.empty()
                                          ? engine::defaultDataDirectory()
                                          : std::filesystem::path(options.dataDir);
    return dumpPrefs(dir, stdout, stderr);
  }
  if (options.validate) {
    engine::ClassRegistry registry;
    registerGameClasses(registry);
    return validateAssets(assetsDirectory(options), registry, stdout);
  }
  if (options.drawChecked && (options.script.empty() || options.headless || options.benchFrames)) {
    std::fputs("roadline: --draw-checked is for a script in the window: with --script, not "
               "with --headless or --bench-frames\n",
               stderr);
    return 2;
  }
  if (options.benchFrames) {
    if (options.headless || options.benchStart) {
      std::fputs("roadline: --bench-frames measures frames in the window: not with --headless "
                 "or --bench-start\n",
                 stderr);
      return 2;
    }
    // A level, unless told otherwise: the route mode's.
    if (options.scene.empty()) options.scene = "Gameplay";
  }
  if (options.demo && options.script.empty())
    options.script = (assetsDirectory(options) / "demo.script").string();
  // The demo is route level 1 itself, not the way there through the menus.
  if (options.demo && options.scene.empty()) options.scene = "Gameplay";

  std::string error;
  if (options.headless) {
    auto game = makeGame(options, stderr, error);
    if (!game) {
      std::fprintf(stderr, "roadline: %s\n", error.c_str());
      return 1;
    }
    if (!options.script.empty()) return runScript(options, *game, nullptr);
    return runHeadless(options, *game);
  }
  try {
    using clock = std::chrono::steady_clock;
    auto since = [started](clock::time_point t) {
      return std::chrono::duration<double, std::milli>(t - started).count();
    };
    // What needs no window (the classes, the scenes' list, stored progress) is made while the
    // window opens; its warnings and faults are said once it is open, as they were before.
    engine::BackgroundTask<PreparedGame> preparing([&options] { return PreparedGame(options); });
    WindowSession window(options, started);
    const auto windowOpen = clock::now();
    PreparedGame prepared = preparing.take();
    for (const std::string& warning : prepared.warnings)
      std::fprintf(stderr, "roadline: %s\n", warning.c_str());
    if (!prepared.game) {
      std::fprintf(stderr, "roadline: %s\n", prepared.error.c_str());
      return 1;
    }
    std::unique_ptr<Game>& game = prepared.game;
    const double preparedMs = prepared.milliseconds;
    completeGame(*game, options, stderr, window.backends());
    window.attach(*game);
    if (options.benchStart) {
      const auto gameMade = clock::now();
      if (!game->begin(options)) return 1;
      // Times from the start of runCommandLine. The window's part includes loading the GL
      // driver; the store and the scenes' list are made beside it, on a thread of their own.
      std::printf("bench-start: window open %.1f ms, game made %.1f ms (its classes, scene list "
                  "and stored progress made beside the window in %.1f ms), first frame of "
                  "\"%s\" on screen %.1f ms after start (%s)\n",
                  since(windowOpen), since(gameMade), preparedMs,
                  game->runtime->activeName().c_str(), window.firstFrameMs(),
                  window.window().videoDriver());
      game->runtime->shutdown();
      return 0;
    }
    if (options.benchFrames) {
      // A script first (through menus, past a cut-scene), then the frames measured.
      auto start = [&] {
        if (options.script.empty()) return game->begin(options);
        window.setAfterPresent([&window] { window.pollEvents(); });
        return runScript(options, *game, &window) == 0;
      };
      return runFrameBench(options, *game, window, start);
    }
    if (!options.script.empty()) {
      window.setPlayerInput(false);
      window.setDrawEveryFrame(!options.drawChecked);
      // The window keeps answering (and can be closed) while the script runs its frames.
      window.setAfterPresent([&window, &game] {
        window.pollEvents();
        if (window.closed()) {
          game->runtime->shutdown();
          std::fputs("roadline: window closed, script stopped\n", stderr);
          std::exit(1);
        }
      });
      return runScript(options, *game, &window);
    }
    return runWindowed(options, *game, window);
  } catch (const engine::WindowError& e) {
    std::fprintf(stderr, "roadline: %s (run with --headless, or SDL_VIDEODRIVER=offscreen)\n",
                 e.what());
    return 1;
  }
}

} // namespace app
