#pragma once
// The command line of roadline.

#include <glm/vec2.hpp>

#include <cstdint>
#include <optional>
#include <string>

namespace app {

// The longest headless run --seconds asks for: about eleven days of game time, a frame count
// the runner holds whatever the step.
constexpr double kMaxRunSeconds = 1e6;
// The smallest fixed step --dt takes.
constexpr double kMinStep = 1e-4;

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
  bool screenGiven = false; // --size: otherwise a window opens at 1280 x 720
  // The window.
  bool fullscreen = false;
  bool vsync = true;
  bool noAds = false;                  // no advert placeholders drawn
  bool drawChecked = false;            // a window script draws only the frames it checks
  std::optional<long> frames;          // quit after this many frames
  std::optional<long> benchFrames;     // measure this many frames of the level
  bool benchStart = false;             // measure the start to the first frame on screen
  std::optional<std::string> language; // shown instead of the kept or the system's one
  // --traffic: "off", "light" or "normal"; otherwise settings.json's, else normal.
  std::optional<std::string> traffic;
  // --quality: "low", "default" or "high"; otherwise settings.json's, else default.
  std::optional<std::string> quality;

  // A person plays: not headless, no script, no measuring (those use a throwaway store and
  // open no web pages).
  bool playsForReal() const { return !headless && script.empty() && !benchFrames && !benchStart; }
  // The window's size: --size, else 1280 x 720.
  glm::ivec2 windowSize() const { return screenGiven ? screen : glm::ivec2(1280, 720); }
};

// Parses argv; on an error returns nullopt and sets message.
std::optional<Options> parseOptions(int argc, char** argv, std::string& message);

extern const char* const kUsage;

} // namespace app
