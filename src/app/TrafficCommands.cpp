#include "app/TrafficCommands.h"

#include "engine/traffic/TrafficParts.h"
#include "engine/traffic/TrafficSystem.h"

#include "platform/SceneObject.h"

#include <cstdio>
#include <string>

namespace app {

namespace {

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

void addTrafficCommands(ScriptRunner& runner, engine::TrafficSystem& traffic) {
  ScriptCommand density;
  density.minArgs = density.maxArgs = 1;
  density.prelude = true;
  density.check = [](const ScriptLine& l, const ScriptRunner&) {
    if (!engine::trafficDensityNamed(l.args[0]))
      throw ScriptMalformed("traffic needs off, light or normal, not " + l.args[0]);
  };
  density.run = [&traffic](const ScriptLine& l, ScriptRunner&) {
    traffic.setDensity(*engine::trafficDensityNamed(l.args[0]));
  };
  runner.addCommand("traffic", density);

  ScriptCommand speed;
  speed.minArgs = speed.maxArgs = 3;
  speed.check = [](const ScriptLine& l, const ScriptRunner&) {
    if (numberIn(l.args[1]) > numberIn(l.args[2])) throw ScriptMalformed("MIN is above MAX");
  };
  speed.run = [](const ScriptLine& l, ScriptRunner& r) {
    SceneObject& o = r.targets().object(l.args[0]);
    const auto* vehicle = o.get<engine::TrafficVehicle>();
    if (!vehicle) throw TargetError(o.path() + " is no TrafficVehicle");
    const double kmh = vehicle->speed * 3.6;
    char found[48];
    std::snprintf(found, sizeof found, "%.1f km/h", kmh);
    if (kmh < numberIn(l.args[1]) || kmh > numberIn(l.args[2]))
      throw ExpectFailed{"traffic speed " + l.args[1] + " to " + l.args[2] + " km/h", found};
  };
  runner.addCommand("expect traffic-speed", speed);
}

} // namespace app
