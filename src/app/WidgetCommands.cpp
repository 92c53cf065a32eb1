/*
 * Registers script commands that find a widget or object by its target word, then either change it
 * or compare it with expected values. Numeric arguments are parsed in a check callback and again
 * when the command runs, whereas typed text is cut from the raw rest of the line to keep its inner
 * blanks. Comparisons that fail throw ExpectFailed with the wanted and found values.
 */
#include "app/WidgetCommands.h"

#include "app/ScriptArgs.h"

#include "platform/Behaviour.h"
#include "platform/SnapList.h"
#include "platform/Widgets.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace app {

namespace {

// Parses each argument from index first to the end and drops the values, so an optional trailing
// one is covered when present. Passing 1 skips the target word.
auto numbersFrom(std::size_t first) {
  return [first](const ScriptLine& l, const ScriptRunner&) {
    for (std::size_t i = first; i < l.args.size(); ++i)
      floatNumber(l, i);
  };
}

// The text after the target word, trimmed; a text in quotes as a whole keeps its blanks.
std::string textAfterTarget(const ScriptLine& l) {
  std::string_view rest = l.rest;
  auto trim = [](std::string_view& s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
      s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
      s.remove_suffix(1);
  };
  trim(rest);
  bool quoted = false;
  std::size_t i = 0;
  // Blanks inside quotes do not end the target word. For "Main Menu/Name" "  hi " the scan stops
  // at the blank after the first closing quote, and the text becomes hi with its blanks kept.
  for (; i < rest.size(); ++i) {
    if (rest[i] == '"') quoted = !quoted;
    if (!quoted && (rest[i] == ' ' || rest[i] == '\t')) break;
  }
  rest.remove_prefix(i);
  trim(rest);
  // The size test keeps a lone quote mark as text, since it would otherwise match as both front
  // and back.
  if (rest.size() >= 2 && rest.front() == '"' && rest.back() == '"')
    rest = rest.substr(1, rest.size() - 2);
  return std::string(rest);
}

std::string degrees(Vec3 v) {
  char text[64];
  std::snprintf(text, sizeof text, "%g %g %g", static_cast<double>(v.x), static_cast<double>(v.y),
                static_cast<double>(v.z));
  return text;
}

} // namespace

void addWidgetCommands(ScriptRunner& runner) {
  ScriptCommand type;
  type.minArgs = 1;
  type.restIsText = true;
  type.run = [](const ScriptLine& l, ScriptRunner& r) {
    component<Text>(r, l.args[0], "Text").setText(textAfterTarget(l));
  };
  runner.addCommand("type", type);

  ScriptCommand slide;
  slide.minArgs = slide.maxArgs = 2;
  slide.check = numbersFrom(1);
  slide.run = [](const ScriptLine& l, ScriptRunner& r) {
    Slider& slider = component<Slider>(r, l.args[0], "Slider");
    const SceneObject& o = slider.object();
    // Inactive sliders are refused, since a player could not move one that is not shown.
    if (!o.activeInHierarchy()) throw TargetError(o.path() + " is not on screen");
    slider.setValue(floatNumber(l, 1));
  };
  runner.addCommand("slide", slide);

  ScriptCommand panel;
  panel.minArgs = panel.maxArgs = 2;
  panel.check = numbersFrom(1);
  panel.run = [](const ScriptLine& l, ScriptRunner& r) {
    const int found = component<SnapList>(r, l.args[0], "SnapList").panel();
    // Compared as a number without rounding, so a fractional K such as 1.5 never matches.
    if (found != number(l, 1))
      throw ExpectFailed{"panel " + l.args[1], "panel " + std::to_string(found)};
  };
  runner.addCommand("expect panel", panel);

  ScriptCommand rotation;
  rotation.minArgs = 4;
  rotation.maxArgs = 5;
  rotation.check = numbersFrom(1);
  rotation.run = [](const ScriptLine& l, ScriptRunner& r) {
    const SceneObject& o = r.targets().object(l.args[0]);
    const Vec3 wanted(floatNumber(l, 1), floatNumber(l, 2), floatNumber(l, 3));
    const double tolerance = l.args.size() > 4 ? number(l, 4) : 0.01;
    const Quat found = o.rotation();
    // The angle between the two rotations, whichever way the quaternions point.
    const float cosHalf = std::min(1.0f, std::abs(glm::dot(found, rotationFromDegrees(wanted))));
    // The dot product is the cosine of half the angle: 0.7071 gives 45 degrees, doubled to 90.
    // Without the cap at 1, rounding could push it past acos's range and yield NaN, which would
    // pass the test below.
    const double apart = glm::degrees(2.0 * std::acos(static_cast<double>(cosHalf)));
    if (apart > tolerance)
      throw ExpectFailed{degrees(wanted) + " within " +
                             (l.args.size() > 4 ? l.args[4] : std::string("0.01")),
                         degrees(glm::degrees(glm::eulerAngles(found)))};
  };
  runner.addCommand("expect rotation", rotation);
}

} // namespace app
