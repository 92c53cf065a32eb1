/*
 * Adds OFFROADMODE to the given registry under that same name.
 */
#include "modes/offroad/OffroadClasses.h"

#include "modes/offroad/OFFROADMODE.h"

void registerOffroadClasses(Registry& registry) {
  registry.add<OFFROADMODE>("OFFROADMODE");
}
