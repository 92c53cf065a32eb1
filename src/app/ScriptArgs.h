#pragma once
// Reading the words of a script line and the targets they name, for the command families.

#include "app/Script.h"

#include "platform/SceneObject.h"
#include "platform/Widgets.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace app {

// The most game time one line may run (a wait, frames, drive-to, wait-until): about eleven
// days, and a frame count the runner holds whatever the step.
constexpr double kMaxLineSeconds = 1e6;

// A finite number written in full ("1.5", "-3"); false for anything else.
bool toNumber(std::string_view text, double& out);
// Argument i as a number; throws ScriptMalformed.
double number(const ScriptLine& line, std::size_t i);
// Argument i as a number a float holds (positions, operation arguments); throws
// ScriptMalformed beyond that.
float floatNumber(const ScriptLine& line, std::size_t i);
// Argument i as a whole number an int holds; throws ScriptMalformed naming what needs it.
int wholeNumber(const ScriptLine& line, std::size_t i, const std::string& what);
// The frames of at most seconds of game time at dt, rounded up (a time limit); throws
// ScriptMalformed for a time that is not above 0 or more than kMaxLineSeconds.
long framesWithin(double seconds, double dt, const std::string& what);
// Argument i as true or false; throws ScriptMalformed.
bool flag(const ScriptLine& line, std::size_t i);
// A number as scripts print it (nine significant digits).
std::string formatNumber(double v);
// The text without blanks at either end; a text in quotes as a whole loses its quotes and
// keeps its blanks.
std::string trimmedText(std::string_view rest);
// What follows the target word on the line, as trimmedText reads it.
std::string textAfterFirstWord(const ScriptLine& line);
// Throws ExpectFailed ("what true" against "what false") unless found is expected.
void expectFlag(bool found, bool expected, const std::string& what);

// Why a player could not press the button now: hidden (it or a parent inactive) or not
// interactable; empty when they could. press, hold and expect pressable share it.
std::string whyNotPressable(const Button& button);

// The component of the target's object; throws TargetError naming what is missing.
template <class C> C& component(ScriptRunner& r, const std::string& target, const char* what) {
  SceneObject& o = r.targets().object(target);
  C* c = o.get<C>();
  if (!c) throw TargetError(o.path() + " has no " + what);
  return *c;
}

// A command of fixed arity that runs fn.
template <class F> ScriptCommand plainCommand(int minArgs, int maxArgs, F run) {
  ScriptCommand c;
  c.minArgs = minArgs;
  c.maxArgs = maxArgs;
  c.run = run;
  return c;
}

// A check that the arguments at these places (where given) are numbers.
ScriptCommand::Check numbersAt(std::initializer_list<std::size_t> at);
// The same for numbers that go into floats.
ScriptCommand::Check floatsAt(std::initializer_list<std::size_t> at);

} // namespace app
