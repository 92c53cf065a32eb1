/*
 * Registers the traffic-rule behaviours under their class names, together with one static flag.
 */
#include "modes/traffic/TrafficClasses.h"

#include "modes/traffic/TATARGETPOINTRGET.h"
#include "modes/traffic/TURN.h"
#include "modes/traffic/TestDrive.h"
#include "modes/traffic/Trafficlight.h"
#include "modes/traffic/Trafficrulemode.h"
#include "modes/traffic/Trcficplayer.h"

void registerTrafficClasses(Registry& registry) {
  registry.add<Trafficrulemode>("Trafficrulemode");
  registry.add<Trcficplayer>("Trcficplayer");
  registry.add<Trafficlight>("Trafficlight");
  registry.add<TURN>("TURN");
  registry.add<TestDrive>("TestDrive");
  registry.add<TATARGETPOINTRGET>("TATARGETPOINTRGET");
  // A belongs to the class and not to an instance, so it is registered here instead of in
  // Trafficlight::describe.
  registry.addStatic("Trafficlight", "A", Trafficlight::A);
}
