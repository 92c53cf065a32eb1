/*
 * Fills one class registry by passing it in turn to the shell, level, garage, route, traffic and
 * offroad groups, so a new group needs its call here.
 */
#include "app/GameClasses.h"

#include "garage/GarageClasses.h"
#include "level/LevelClasses.h"
#include "modes/offroad/OffroadClasses.h"
#include "modes/route/RouteClasses.h"
#include "modes/traffic/TrafficClasses.h"
#include "shell/ShellClasses.h"

namespace app {

void registerGameClasses(engine::ClassRegistry& registry) {
  registerShellClasses(registry);
  registerLevelClasses(registry);
  registerGarageClasses(registry);
  registerRouteClasses(registry);
  registerTrafficClasses(registry);
  registerOffroadClasses(registry);
}

} // namespace app
