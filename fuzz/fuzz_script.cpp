// The scenario parser and runner on any bytes, against the route fixture level. A script that
// reads cleanly runs, within a budget of game time: lines whose time a pre-count cannot bound
// (a drive-to or wait-until without a time limit) are left out, as are scripts that ask for
// more than the budget, so that every input ends quickly.

#include "app/Game.h"
#include "app/GameCommands.h"
#include "app/Script.h"

#include "shell/PrefKeys.h"

#include <unistd.h>

#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>

namespace {

constexpr double kStep = 0.1;
constexpr double kBudgetSeconds = 120.0;

double numberOr(const std::string& word, double fallback) {
  double v = fallback;
  auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), v);
  return error == std::errc() && end == word.data() + word.size() ? v : fallback;
}

// Game time the script asks for at most, or a negative number when it cannot be told.
double gameTime(const std::string& text) {
  std::istringstream lines(text);
  std::string line;
  double total = 0;
  while (std::getline(lines, line)) {
    const auto words = app::splitWords(line);
    if (words.empty()) continue;
    const std::string& verb = words[0];
    if (verb == "wait" && words.size() > 1) total += std::abs(numberOr(words[1], 0));
    if (verb == "frames" && words.size() > 1) total += std::abs(numberOr(words[1], 0)) * kStep;
    if (verb == "drive-to" || verb == "wait-until") {
      const std::size_t limitAt = verb == "drive-to" ? 2 : 3;
      if (words.size() <= limitAt) return -1;
      total += std::abs(numberOr(words[limitAt], 1e9));
    }
    if (!(total <= kBudgetSeconds)) return -1;
  }
  return total;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  if (gameTime(text) < 0) return 0;
  app::Options options;
  options.headless = true;
  options.dt = kStep;
  options.assets = std::string(ROADLINE_SOURCE_DIR) + "/tests/fixtures/levels";
  options.level = 0;
  // One store for every input, in memory-backed files where the machine has them; removed
  // when the run ends.
  struct SharedDirectory {
    std::string path;
    SharedDirectory() {
      std::error_code ignored;
      if (std::filesystem::is_directory("/dev/shm", ignored))
        path = "/dev/shm/roadline-fuzz-" + std::to_string(::getpid());
    }
    ~SharedDirectory() {
      std::error_code ignored;
      if (!path.empty()) std::filesystem::remove_all(path, ignored);
    }
  };
  static const SharedDirectory dataDir;
  options.dataDir = dataDir.path;
  std::string error;
  std::FILE* quiet = std::fopen("/dev/null", "w");
  auto game = app::makeGame(options, quiet, error);
  if (!game) {
    std::fclose(quiet);
    return 0;
  }
  app::ScriptHooks hooks;
  hooks.begin = [&] { return game->begin(options); };
  hooks.keyIsString = [](std::string_view key) { return prefkeys::isStringKey(key); };
  hooks.out = [](const std::string&) {};
  app::ScriptRunner runner(*game->runtime, game->inputs, options.dt, hooks);
  app::addGameCommands(runner, *game);
  std::istringstream script(text);
  runner.run(script, "fuzz.script");
  game->runtime->shutdown();
  game.reset();
  std::fclose(quiet);
  return 0;
}
