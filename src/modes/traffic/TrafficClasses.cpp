#include "modes/traffic/TrafficClasses.h"

#include "modes/traffic/Trafficrulemode.h"

void registerTrafficClasses(Registry& registry) {
  registry.add<Trafficrulemode>("Trafficrulemode");
}
