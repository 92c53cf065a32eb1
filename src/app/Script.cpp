/*
 * Reads a whole script into lines, checks each against the command table, then runs them in order
 * and turns what a handler throws into printed messages and an exit status. Status 1 means a
 * failed expectation, target or first scene, and 2 a malformed line. Commands must be in the table
 * before run is called, because reading looks every verb up there. Game time moves on through
 * runFrames, which the wait and frames commands call.
 */
#include "app/Script.h"

#include "app/ScriptArgs.h"
#include "app/StandardCommands.h"

#include <charconv>
#include <cmath>
#include <set>
#include <sstream>

namespace app {

// Quote marks stay in the words for the handlers to strip: set pref "my key" 5 gives four words,
// the third still quoted. An unclosed quote runs to the end of the line, and "" counts as a word.
std::vector<std::string> splitWords(std::string_view line) {
  std::vector<std::string> words;
  std::string word;
  bool quoted = false;
  bool any = false;
  for (char c : line) {
    if (c == '"') quoted = !quoted;
    if (!quoted && (c == ' ' || c == '\t')) {
      if (any) words.push_back(word);
      word.clear();
      any = false;
      continue;
    }
    word.push_back(c);
    any = true;
  }
  if (any) words.push_back(word);
  return words;
}

// The begin and out hooks must be callable, since run and print call them untested; keyIsString
// and frameDone may be left empty.
ScriptRunner::ScriptRunner(engine::Runtime& runtime, engine::DrivingInputs& inputs, double dt,
                           ScriptHooks hooks)
    : runtime_(runtime), inputs_(inputs), dt_(dt), hooks_(std::move(hooks)), targets_(runtime) {
  // Only expect log reads the history back: repeats fold and the oldest lines go, so a run of
  // hours keeps its memory flat.
  runtime_.events().setBoundedHistory(kHistoryLimit);
  addStandardCommands();
}

// A verb added twice keeps the later command, so one added after construction can replace a
// standard one.
void ScriptRunner::addCommand(std::string verb, ScriptCommand command) {
  commands_.insert_or_assign(std::move(verb), std::move(command));
}

// Binary fractions rarely divide exactly, so a quotient within 1e-6 of a whole number passes: at a
// step of 0.02, 0.1 s gives 5 frames, while 0.05 s gives 2.5 and throws.
long ScriptRunner::framesFor(double seconds) const {
  if (seconds > kMaxLineSeconds)
    throw ScriptMalformed("wait " + formatNumber(seconds) + " is more than the " +
                          formatNumber(kMaxLineSeconds) + " s one line may run");
  const double frames = seconds / dt_;
  const double whole = std::round(frames);
  if (seconds < 0 || std::abs(frames - whole) > 1e-6)
    throw ScriptMalformed("wait " + formatNumber(seconds) + " is not a whole number of " +
                          formatNumber(dt_) + " s frames");
  return static_cast<long>(whole);
}

// Commands that advance the game should do it here, or frameDone misses their frames. A count of
// zero or less does nothing.
void ScriptRunner::runFrames(long frames) {
  for (long i = 0; i < frames; ++i) {
    runtime_.runFrame(dt_);
    if (hooks_.frameDone) hooks_.frameDone();
  }
}

std::vector<ScriptLine> ScriptRunner::read(std::istream& script, const std::string& name) const {
  std::vector<ScriptLine> lines;
  std::string text;
  int number = 0;
  bool pastPrelude = false;
  // A command with a two-word verb needs its first word in this set; otherwise read looks up that
  // word alone and calls it unknown.
  static const std::set<std::string, std::less<>> twoWordVerbs{"expect", "key",  "pointer",
                                                               "set",    "dump", "touch"};
  while (std::getline(script, text)) {
    ++number;
    // A UTF-8 byte-order mark, as some editors write at the start of a file, is no command.
    if (number == 1 && text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
    // getline leaves the carriage return of a Windows line end, which would stick to the last
    // word.
    if (!text.empty() && text.back() == '\r') text.pop_back();
    std::string_view body = text;
    // A line whose first word starts with # is a comment. A # further on is part of the
    // line: targets name tags as #tag.
    if (const auto first = body.find_first_not_of(" \t");
        first != std::string_view::npos && body[first] == '#')
      continue;
    auto words = splitWords(body);
    if (words.empty()) continue;
    ScriptLine line;
    line.number = number;
    line.source = text;
    std::size_t verbWords = twoWordVerbs.contains(words[0]) && words.size() >= 2 ? 2 : 1;
    line.verb = words[0];
    if (verbWords == 2) line.verb += " " + words[1];
    line.args.assign(words.begin() + static_cast<long>(verbWords), words.end());
    {
      // The rest of the line after the verb words, as written.
      std::string_view rest = body;
      // Steps over blanks and one word for each verb word. For "expect text A  b" the rest is " A
      // b", with its leading blank and inner spacing kept.
      for (std::size_t w = 0; w < verbWords; ++w) {
        rest.remove_prefix(std::min(rest.find_first_not_of(" \t"), rest.size()));
        std::size_t end = rest.find_first_of(" \t");
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end);
      }
      line.rest = std::string(rest);
    }
    auto fail = [&](const std::string& why) {
      throw ScriptMalformed(name + ":" + std::to_string(number) + ": " + why + "\n  " + text);
    };
    auto it = commands_.find(line.verb);
    if (it == commands_.end()) fail("unknown command \"" + line.verb + "\"");
    const ScriptCommand& command = it->second;
    const int count = static_cast<int>(line.args.size());
    // A command that takes text has no upper limit, as the text may hold more words than maxArgs.
    if (!command.restIsText && (count < command.minArgs || count > command.maxArgs))
      fail("\"" + line.verb + "\" takes " +
           (command.minArgs == command.maxArgs
                ? std::to_string(command.minArgs)
                : std::to_string(command.minArgs) + " to " + std::to_string(command.maxArgs)) +
           " argument(s), not " + std::to_string(count));
    if (command.restIsText && count < command.minArgs)
      fail("\"" + line.verb + "\" needs " + std::to_string(command.minArgs) + " argument(s)");
    if (!pastPrelude && !command.prelude && line.verb != "wait" && line.verb != "frames")
      fail("before the first wait or frames only set pref and key lines may come");
    // The first wait or frames line ends the prelude, and from the next line on every known
    // command is allowed.
    if (line.verb == "wait" || line.verb == "frames") pastPrelude = true;
    // Running the check now means a bad number on the last line stops the script before its first
    // frame. The check knows no line number, so fail adds the place.
    if (command.check) {
      try {
        command.check(line, *this);
      } catch (const ScriptMalformed& e) {
        fail(e.what());
      }
    }
    lines.push_back(std::move(line));
  }
  return lines;
}

int ScriptRunner::run(std::istream& script, const std::string& name) {
  std::vector<ScriptLine> lines;
  try {
    lines = read(script, name);
  } catch (const ScriptMalformed& e) {
    print(std::string("script error: ") + e.what());
    return 2;
  }
  // The first scene waits for the first line that is not a prelude command, so prefs set ahead of
  // it are in place when it loads. Prelude commands further down do not load it again.
  bool begun = false;
  for (const ScriptLine& line : lines) {
    // Not compared with end: read found this verb already, and nothing takes commands out of the
    // table.
    const ScriptCommand& command = commands_.find(line.verb)->second;
    if (!begun && !command.prelude) {
      begun = true;
      if (!hooks_.begin()) {
        print(name + ": the first scene could not be entered");
        return 1;
      }
    }
    try {
      command.run(line, *this);
    } catch (const ExpectFailed& e) {
      print(name + ":" + std::to_string(line.number) + ": failed: " + line.source);
      print("  expected: " + e.expected);
      print("  found:    " + e.found);
      return 1;
    } catch (const TargetError& e) {
      print(name + ":" + std::to_string(line.number) + ": failed: " + line.source);
      print(std::string("  ") + e.what());
      return 1;
    } catch (const ScriptMalformed& e) {
      // Some faults show only now, such as text given for a whole-number key, because set pref has
      // no check. Earlier lines have already taken effect.
      print(name + ":" + std::to_string(line.number) + ": script error: " + e.what() + "\n  " +
            line.source);
      return 2;
    }
  }
  // An empty script, or one of prelude lines alone, still has to enter the first scene to succeed.
  if (!begun && !hooks_.begin()) return 1;
  return 0;
}

// The timing commands live here; the others come in families (StandardCommands.h).
void ScriptRunner::addStandardCommands() {
  ScriptCommand wait = plainCommand(
      1, 1, [](const ScriptLine& l, ScriptRunner& r) { r.runFrames(r.framesFor(number(l, 0))); });
  // The same conversion runs twice: here only for what it throws, and in the handler for the
  // count.
  wait.check = [](const ScriptLine& l, const ScriptRunner& r) { r.framesFor(number(l, 0)); };
  addCommand("wait", wait);

  // A whole number of frames, within the game time one line may run.
  const auto frameCount = [](const ScriptLine& l, const ScriptRunner& r) {
    const double n = number(l, 0);
    if (n < 0 || n != std::floor(n)) throw ScriptMalformed("frames needs a whole number");
    // The limit is on game time, not on frames: at a step of 0.02 about 50 million frames fit. It
    // also keeps the cast to long in range for ordinary steps.
    if (n * r.dt() > kMaxLineSeconds)
      throw ScriptMalformed("frames " + l.args[0] + " is more than the " +
                            formatNumber(kMaxLineSeconds) + " s one line may run");
    return static_cast<long>(n);
  };
  ScriptCommand frames = plainCommand(
      1, 1, [frameCount](const ScriptLine& l, ScriptRunner& r) { r.runFrames(frameCount(l, r)); });
  frames.check = [frameCount](const ScriptLine& l, const ScriptRunner& r) { frameCount(l, r); };
  addCommand("frames", frames);

  addInputCommands(*this);
  addPrefCommands(*this);
  addExpectCommands(*this);
  addDumpCommands(*this);
}

} // namespace app
