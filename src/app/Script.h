#pragma once
// Scenario scripts: commands one a line, run between frames of a headless game. The commands
// are listed in the usage text (app/Options.cpp); each is a handler in the runner's table, so
// the physics and vehicle commands add themselves the same way.

#include "app/Targets.h"

#include "engine/DrivingInputs.h"
#include "engine/Runtime.h"

#include <cstdio>
#include <functional>
#include <istream>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace app {

struct ScriptLine {
  int number = 0;
  std::string source;            // the line as written
  std::string verb;              // "wait", "expect text", "key down" ...
  std::vector<std::string> args; // the words after the verb ("quoted words" kept whole)
  std::string rest;              // everything after the verb
};

// An expect that does not hold.
struct ExpectFailed {
  std::string expected;
  std::string found;
};

// A line that cannot run (exit status 2).
struct ScriptMalformed : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class ScriptRunner;

struct ScriptCommand {
  using Check = std::function<void(const ScriptLine&, const ScriptRunner&)>;
  int minArgs = 0;
  int maxArgs = 0;
  // Allowed before the first wait or frames (they run before the first scene loads).
  bool prelude = false;
  // Takes the rest of the line as one text (arity then counts the words before it).
  bool restIsText = false;
  // Checks the arguments when the script is read; throws ScriptMalformed.
  Check check;
  // Runs the line; throws ExpectFailed, TargetError or ScriptMalformed.
  std::function<void(const ScriptLine&, ScriptRunner&)> run;
};

struct ScriptHooks {
  // Loads the first scene and runs frame 0; false when it could not be entered.
  std::function<bool()> begin;
  // The stored type of a key: true for a string key, nullopt for a key outside the table.
  std::function<std::optional<bool>(std::string_view)> keyIsString;
  // Printed output (events, dumps, failures).
  std::function<void(const std::string&)> out;
  // After every frame the script runs, however a line runs it (the event printer ends its runs
  // of repeats there and prints the frame's lines as they happen, not at the next event).
  std::function<void()> frameDone;
};

class ScriptRunner {
public:
  // Events a script run keeps for expect log (lines repeated frame after frame count once).
  static constexpr std::size_t kHistoryLimit = 100000;

  ScriptRunner(engine::Runtime& runtime, engine::DrivingInputs& inputs, double dt,
               ScriptHooks hooks);

  // Reads the whole script first; a malformed line stops it with status 2 before anything runs.
  int run(std::istream& script, const std::string& name);

  void addCommand(std::string verb, ScriptCommand command);

  // For command handlers.
  engine::Runtime& runtime() noexcept { return runtime_; }
  engine::DrivingInputs& inputs() noexcept { return inputs_; }
  const TargetResolver& targets() const noexcept { return targets_; }
  double dt() const noexcept { return dt_; }
  void runFrames(long frames);
  void print(const std::string& line) const { hooks_.out(line); }
  const ScriptHooks& hooks() const noexcept { return hooks_; }
  // Frames a wait of that many seconds advances; throws ScriptMalformed if not whole.
  long framesFor(double seconds) const;
  std::size_t& logCursor() noexcept { return logCursor_; }

private:
  void addStandardCommands();
  std::vector<ScriptLine> read(std::istream& script, const std::string& name) const;

  engine::Runtime& runtime_;
  engine::DrivingInputs& inputs_;
  double dt_;
  ScriptHooks hooks_;
  TargetResolver targets_;
  std::map<std::string, ScriptCommand, std::less<>> commands_;
  std::size_t logCursor_ = 0;
};

// Words of a line: separated by blanks, "double quotes" keep blanks inside one word.
std::vector<std::string> splitWords(std::string_view line);

} // namespace app
