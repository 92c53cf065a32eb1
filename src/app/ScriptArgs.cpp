/*
 * Turns the words of a script line into numbers, flags and texts, and throws ScriptMalformed
 * naming the word that does not fit. The readers build on each other: number rests on toNumber,
 * and floatNumber and wholeNumber narrow what number returns. numbersAt and floatsAt wrap the same
 * readers as checks, so a word is judged alike when the script is read and when it runs.
 */
#include "app/ScriptArgs.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <sstream>
#include <vector>

namespace app {

// from_chars takes no leading blank or plus sign. The pointer test refuses trailing text such as
// "5m", and isfinite refuses "inf" and "nan". out may be changed even when the result is false.
bool toNumber(std::string_view text, double& out) {
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && ptr == text.data() + text.size() && std::isfinite(out);
}

// A missing argument is a std::out_of_range from at, not a ScriptMalformed, so minArgs must cover
// i or the caller must test the size.
double number(const ScriptLine& line, std::size_t i) {
  double v = 0;
  if (!toNumber(line.args.at(i), v))
    throw ScriptMalformed("\"" + line.args.at(i) + "\" is not a number");
  return v;
}

float floatNumber(const ScriptLine& line, std::size_t i) {
  const double v = number(line, i);
  if (std::abs(v) > std::numeric_limits<float>::max())
    throw ScriptMalformed("\"" + line.args.at(i) + "\" is beyond the numbers a float holds");
  return static_cast<float>(v);
}

int wholeNumber(const ScriptLine& line, std::size_t i, const std::string& what) {
  const double v = number(line, i);
  // Tested before the cast, because converting a double beyond int is undefined.
  if (v != std::floor(v) || v < std::numeric_limits<int>::min() ||
      v > std::numeric_limits<int>::max())
    throw ScriptMalformed(what + " needs a whole number from " +
                          std::to_string(std::numeric_limits<int>::min()) + " to " +
                          std::to_string(std::numeric_limits<int>::max()) + ", not \"" +
                          line.args.at(i) + "\"");
  return static_cast<int>(v);
}

long framesWithin(double seconds, double dt, const std::string& what) {
  if (!(seconds > 0) || seconds > kMaxLineSeconds)
    throw ScriptMalformed(what + " is a number of seconds above 0 and at most " +
                          formatNumber(kMaxLineSeconds) + ", not " + formatNumber(seconds));
  // Taking off 1e-9 stops rounding noise from adding a frame when the quotient is a hair above a
  // whole number. At a step of 0.02, 0.05 s is 2.5 and becomes 3.
  return static_cast<long>(std::ceil(seconds / dt - 1e-9));
}

bool flag(const ScriptLine& line, std::size_t i) {
  const std::string& w = line.args.at(i);
  if (w == "true") return true;
  if (w == "false") return false;
  throw ScriptMalformed("\"" + w + "\" is not true or false");
}

std::string formatNumber(double v) {
  // Nine digits hide binary noise: 0.1 + 0.2 prints as 0.3.
  std::ostringstream s;
  s.precision(9);
  s << v;
  return s.str();
}

std::string trimmedText(std::string_view rest) {
  // A text given in quotes as a whole keeps its blanks at either end.
  while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t'))
    rest.remove_prefix(1);
  while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\t'))
    rest.remove_suffix(1);
  // The size test keeps a lone quote mark from counting as both ends.
  if (rest.size() >= 2 && rest.front() == '"' && rest.back() == '"')
    return std::string(rest.substr(1, rest.size() - 2));
  return std::string(rest);
}

std::string textAfterFirstWord(const ScriptLine& line) {
  std::string_view rest = line.rest;
  while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t'))
    rest.remove_prefix(1);
  // Blanks inside quotes belong to the target word, so "Big Title" Hello gives Hello. With nothing
  // after the target the result is empty.
  bool quoted = false;
  std::size_t i = 0;
  for (; i < rest.size(); ++i) {
    if (rest[i] == '"') quoted = !quoted;
    if (!quoted && (rest[i] == ' ' || rest[i] == '\t')) break;
  }
  return trimmedText(rest.substr(i));
}

void expectFlag(bool found, bool expected, const std::string& what) {
  if (found != expected)
    throw ExpectFailed{what + " " + (expected ? "true" : "false"),
                       what + " " + (found ? "true" : "false")};
}

ScriptCommand::Check numbersAt(std::initializer_list<std::size_t> at) {
  // Copied into a vector because the array behind an initializer_list is gone by the time the
  // check runs.
  std::vector<std::size_t> indices(at);
  return [indices](const ScriptLine& line, const ScriptRunner&) {
    for (std::size_t i : indices)
      if (i < line.args.size()) number(line, i);
  };
}

ScriptCommand::Check floatsAt(std::initializer_list<std::size_t> at) {
  std::vector<std::size_t> indices(at);
  return [indices](const ScriptLine& line, const ScriptRunner&) {
    for (std::size_t i : indices)
      if (i < line.args.size()) floatNumber(line, i);
  };
}

std::string whyNotPressable(const Button& button) {
  const SceneObject& o = button.object();
  if (!o.activeInHierarchy()) {
    // Walks up from the object, so the nearest inactive one is named. If each is active by itself,
    // the object is outside the running scene.
    for (const SceneObject* p = &o; p; p = p->parent())
      if (!p->activeSelf())
        return p == &o ? "it is hidden (inactive)" : "it is hidden: " + p->path() + " is inactive";
    return "it is not in the running scene";
  }
  if (!button.interactable()) return "it is not interactable";
  return {};
}

} // namespace app
