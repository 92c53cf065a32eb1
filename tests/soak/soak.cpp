// Soak: the shipped levels' playthroughs (tests/scenarios/playthrough/*.script, or the level
// scenarios while there are none), each in a fresh game in this one process, loop after loop
// until an hour of game time has run (and at least four loops). The heap in use and the
// resident size are measured after each loop; they must stay flat.
//   roadline_soak [GAME_SECONDS] [SCRIPT ...]

#include "app/Game.h"
#include "app/GameCommands.h"
#include "app/Options.h"
#include "app/Script.h"

#include "shell/PrefKeys.h"

#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kRoot = ROADLINE_SOURCE_DIR;

std::vector<fs::path> scriptsIn(const fs::path& dir) {
  std::vector<fs::path> found;
  std::error_code ignored;
  for (fs::recursive_directory_iterator it(dir, ignored), end; it != end; it.increment(ignored))
    if (it->path().extension() == ".script") found.push_back(it->path());
  std::sort(found.begin(), found.end());
  return found;
}

std::size_t heapInUse() {
  return mallinfo2().uordblks + mallinfo2().hblkhd;
}

std::size_t residentBytes() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.starts_with("VmRSS:")) return std::stoul(line.substr(6)) * 1024;
  return 0;
}

// Runs one script as the command line would, headless; the game time it ended at, or a
// negative number when it did not pass.
double play(const fs::path& script) {
  std::ifstream file(script);
  std::string first;
  std::getline(file, first);
  std::vector<std::string> words{"roadline", "--headless", "--script", script.string()};
  if (first.starts_with("#!")) {
    // As a shell (and ctest) splits it: "quoted words" are one.
    for (std::string w : app::splitWords(first.substr(2))) {
      std::erase(w, '"');
      words.push_back(w);
    }
  }
  std::vector<char*> argv;
  for (auto& w : words)
    argv.push_back(w.data());
  std::string message;
  auto options = app::parseOptions(static_cast<int>(argv.size()), argv.data(), message);
  if (!options) {
    std::fprintf(stderr, "soak: %s: %s\n", script.c_str(), message.c_str());
    return -1;
  }
  std::string error;
  std::FILE* quiet = std::fopen("/dev/null", "w");
  auto game = app::makeGame(*options, quiet, error);
  if (!game) {
    std::fclose(quiet);
    std::fprintf(stderr, "soak: %s: %s\n", script.c_str(), error.c_str());
    return -1;
  }
  app::ScriptHooks hooks;
  hooks.begin = [&] { return game->begin(*options); };
  hooks.keyIsString = [](std::string_view key) { return prefkeys::isStringKey(key); };
  std::vector<std::string> said;
  hooks.out = [&said](const std::string& line) { said.push_back(line); };
  app::ScriptRunner runner(*game->runtime, game->inputs, options->dt, hooks);
  app::addGameCommands(runner, *game);
  std::ifstream text(script);
  const int status = runner.run(text, script.string());
  const double time = game->runtime->clock().time();
  game->runtime->shutdown();
  game.reset();
  std::fclose(quiet);
  if (status != 0) {
    std::fprintf(stderr, "soak: %s ended with status %d\n", script.c_str(), status);
    for (const auto& line : said)
      std::fprintf(stderr, "  %s\n", line.c_str());
    return -1;
  }
  return time;
}

} // namespace

int main(int argc, char** argv) {
  const double hour = argc > 1 ? std::stod(argv[1]) : 3600.0;
  std::vector<fs::path> scripts;
  for (int i = 2; i < argc; ++i)
    scripts.emplace_back(argv[i]);
  if (scripts.empty()) scripts = scriptsIn(kRoot / "tests" / "scenarios" / "playthrough");
  if (scripts.empty())
    for (const char* mode : {"route", "traffic", "offroad"})
      for (auto& s : scriptsIn(kRoot / "tests" / "scenarios" / mode))
        scripts.push_back(s);
  if (scripts.empty()) {
    std::fprintf(stderr, "soak: no scripts to play\n");
    return 2;
  }
  // Relative paths in the scripts' #! lines are the project's.
  fs::current_path(kRoot);
  std::printf("soak: %zu scripts a loop, until %.0f s of game time\n", scripts.size(), hour);
  std::printf("%5s %12s %14s %14s\n", "loop", "game time s", "heap in use", "resident");
  double total = 0;
  std::vector<std::size_t> heaps, residents;
  for (int loop = 1; total < hour || loop <= 4; ++loop) {
    for (const auto& script : scripts) {
      const double time = play(script);
      if (time < 0) return 1;
      total += time;
    }
    malloc_trim(0);
    heaps.push_back(heapInUse());
    residents.push_back(residentBytes());
    std::printf("%5d %12.0f %14zu %14zu\n", loop, total, heaps.back(), residents.back());
    std::fflush(stdout);
  }
  // Flat: after the first loop (which fills caches and the allocator's pools), no loop holds
  // more than a megabyte of heap, or eight of resident memory, beyond the second.
  const std::size_t heapGrowth = heaps.back() > heaps[1] ? heaps.back() - heaps[1] : 0;
  const std::size_t residentGrowth =
      residents.back() > residents[1] ? residents.back() - residents[1] : 0;
  std::printf("soak: heap grew %zu bytes and resident memory %zu bytes from loop 2 to loop %zu\n",
              heapGrowth, residentGrowth, heaps.size());
  if (heapGrowth > (1u << 20) || residentGrowth > (8u << 20)) {
    std::printf("soak: memory is not flat\n");
    return 1;
  }
  return 0;
}
