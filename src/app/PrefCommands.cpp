/*
 * Adds two commands that store a pref and compare one with an expected value. Both choose between
 * text and whole number the same way: the keyIsString hook decides when it knows the key, and the
 * look of the value decides otherwise.
 */
#include "app/ScriptArgs.h"
#include "app/StandardCommands.h"

#include "platform/Behaviour.h"

#include <cmath>

namespace app {

void addPrefCommands(ScriptRunner& runner) {
  ScriptCommand setPref = plainCommand(2, 2, [](const ScriptLine& l, ScriptRunner& r) {
    const std::string keyName = unquote(l.args[0]);
    const std::string value = unquote(l.args[1]);
    auto isString = r.hooks().keyIsString ? r.hooks().keyIsString(keyName) : std::nullopt;
    double v = 0;
    // The range test keeps the cast to int below defined.
    const bool whole = toNumber(value, v) && v == std::floor(v) && std::abs(v) < 2147483648.0;
    // With no known type, "12" is stored as an int and "1.5" or "fast" as a string; a key known to
    // hold strings keeps even "12" as text.
    if (isString.value_or(!whole))
      r.runtime().prefs().setString(keyName, value);
    else if (!whole)
      throw ScriptMalformed(keyName + " holds a whole number, not \"" + value + "\"");
    else
      r.runtime().prefs().setInt(keyName, static_cast<int>(v));
    r.runtime().prefs().commit();
  });
  // Lets the line run before the first scene loads, so that scene already finds the value.
  setPref.prelude = true;
  runner.addCommand("set pref", setPref);

  runner.addCommand(
      "expect pref", plainCommand(2, 2, [](const ScriptLine& l, ScriptRunner& r) {
        const std::string keyName = unquote(l.args[0]);
        const std::string wanted = unquote(l.args[1]);
        auto isString = r.hooks().keyIsString ? r.hooks().keyIsString(keyName) : std::nullopt;
        double v = 0;
        const bool whole = toNumber(wanted, v) && v == std::floor(v);
        if (isString.value_or(!whole)) {
          const std::string found = r.runtime().prefs().getString(keyName);
          if (found != wanted)
            throw ExpectFailed{keyName + " = \"" + wanted + "\"", "\"" + found + "\""};
        } else {
          const int found = r.runtime().prefs().getInt(keyName);
          // Compared as numbers: a value beyond an int is simply not what is stored.
          if (!whole || static_cast<double>(found) != v)
            throw ExpectFailed{keyName + " = " + wanted, std::to_string(found)};
        }
      }));
}

} // namespace app
