/*
 * Adds the commands that set the traffic density and test the traffic to the runner's table. Where
 * a command has a check, it refuses bad words while the script is read; its run does the work when
 * the line's turn comes. A test that does not hold throws ExpectFailed with the wanted and the
 * found value, and a target without a TrafficVehicle throws TargetError instead.
 */
#include "app/TrafficCommands.h"

#include "engine/Runtime.h"
#include "engine/traffic/TrafficParts.h"

#include "platform/SceneObject.h"

#include <cstdio>
#include <string>

namespace app {

namespace {

// stod stops at the first character it cannot use, so the whole word must have been consumed:
// "12km" uses 2 of 4 characters and is refused. A word stod throws on ends in the same message
// through used = 0.
double numberIn(const std::string& word) {
  std::size_t used = 0;
  double value = 0.0;
  try {
    value = std::stod(word, &used);
  } catch (const std::exception&) {
    used = 0;
  }
  if (used == 0 || used != word.size()) throw ScriptMalformed("expected a number, not " + word);
  return value;
}

} // namespace

void addTrafficCommands(ScriptRunner& runner) {
  ScriptCommand density;
  density.minArgs = density.maxArgs = 1;
  density.prelude = true;
  density.check = [](const ScriptLine& l, const ScriptRunner&) {
    if (!engine::trafficDensityNamed(l.args[0]))
      throw ScriptMalformed("traffic needs off, light or normal, not " + l.args[0]);
  };
  // As --traffic sets it at the start: the kept choice stays.
  density.run = [](const ScriptLine& l, ScriptRunner& r) { r.runtime().traffic().show(l.args[0]); };
  runner.addCommand("traffic", density);

  ScriptCommand run;
  run.minArgs = run.maxArgs = 1;
  run.run = [](const ScriptLine& l, ScriptRunner& r) {
    const std::string runs = r.runtime().traffic().density();
    if (runs != l.args[0]) throw ExpectFailed{l.args[0], runs};
  };
  runner.addCommand("expect traffic", run);

  ScriptCommand speed;
  speed.minArgs = speed.maxArgs = 3;
  speed.check = [](const ScriptLine& l, const ScriptRunner&) {
    if (numberIn(l.args[1]) > numberIn(l.args[2])) throw ScriptMalformed("MIN is above MAX");
  };
  speed.run = [](const ScriptLine& l, ScriptRunner& r) {
    SceneObject& o = r.targets().object(l.args[0]);
    const auto* vehicle = o.get<engine::TrafficVehicle>();
    if (!vehicle) throw TargetError(o.path() + " is no TrafficVehicle");
    // From metres per second: a speed of 10 is 36 km/h. The limits are inclusive and compared with
    // the unrounded value, so 50.04 fails a MAX of 50 although the message shows 50.0.
    const double kmh = vehicle->speed * 3.6;
    char found[48];
    std::snprintf(found, sizeof found, "%.1f km/h", kmh);
    if (kmh < numberIn(l.args[1]) || kmh > numberIn(l.args[2]))
      throw ExpectFailed{"traffic speed " + l.args[1] + " to " + l.args[2] + " km/h", found};
  };
  runner.addCommand("expect traffic-speed", speed);

  ScriptCommand horns;
  horns.minArgs = horns.maxArgs = 2;
  // Parsed only for the exception, so a bad count stops the script before it runs.
  horns.check = [](const ScriptLine& l, const ScriptRunner&) { (void)numberIn(l.args[1]); };
  horns.run = [](const ScriptLine& l, ScriptRunner& r) {
    SceneObject& o = r.targets().object(l.args[0]);
    const auto* vehicle = o.get<engine::TrafficVehicle>();
    if (!vehicle) throw TargetError(o.path() + " is no TrafficVehicle");
    const std::string found = std::to_string(vehicle->hornsSounded) + " horns";
    if (vehicle->hornsSounded != static_cast<int>(numberIn(l.args[1])))
      throw ExpectFailed{l.args[1] + " horns", found};
  };
  runner.addCommand("expect traffic-horns", horns);
}

} // namespace app
