/*
 * Registers the level behaviours, each under a string equal to its class name. The class is the
 * template argument of add, which is why their headers are included here. A new level behaviour
 * needs a line of its own.
 */
#include "level/LevelClasses.h"

#include "level/Arrow.h"
#include "level/CheckpointsNC.h"
#include "level/Destinstion.h"
#include "level/HailBus.h"
#include "level/Player.h"
#include "level/PlayerOffroad.h"
#include "level/busObjects.h"
#include "level/carObj.h"
#include "level/passengerpath.h"
#include "level/textCoins.h"
#include "level/zROTATION.h"

void registerLevelClasses(Registry& registry) {
  registry.add<textCoins>("textCoins");
  registry.add<busObjects>("busObjects");
  registry.add<passengerpath>("passengerpath");
  registry.add<Player>("Player");
  registry.add<PlayerOffroad>("PlayerOffroad");
  registry.add<Arrow>("Arrow");
  registry.add<HailBus>("HailBus");
  registry.add<CheckpointsNC>("CheckpointsNC");
  registry.add<Destinstion>("Destinstion");
  registry.add<carObj>("carObj");
  registry.add<zROTATION>("zROTATION");
}
