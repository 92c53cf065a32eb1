/*
 * Registers the two route behaviours under the names of their classes.
 */
#include "modes/route/RouteClasses.h"

#include "modes/route/Gameplay.h"
#include "modes/route/Level1cutscn.h"

void registerRouteClasses(Registry& registry) {
  registry.add<Gameplay>("Gameplay");
  registry.add<Level1cutscn>("Level1cutscn");
}
