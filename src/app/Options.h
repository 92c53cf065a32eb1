#pragma once
// The command line of roadline.

#include <glm/vec2.hpp>

#include <cstdint>
#include <optional>
#include <string>

namespace app {

struct Options {
  bool help = false;
  bool headless = false;
  bool demo = false;
  bool validate = false;
  bool dumpPrefs = false;
  double dt = 1.0 / 60.0;
  std::string scene;
  std::optional<int> level;
  std::string dataDir;
  std::uint64_t seed = 1;
  std::string assets;
  std::string script;            // a file, or "-" for standard input
  std::optional<double> seconds; // headless run length without a script
  // Screen (window) size in pixels; the user interface is laid out for it.
  glm::ivec2 screen{1920, 1080};
};

// Parses argv; on an error returns nullopt and sets message.
std::optional<Options> parseOptions(int argc, char** argv, std::string& message);

extern const char* const kUsage;

} // namespace app
