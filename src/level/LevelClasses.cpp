#include "level/LevelClasses.h"

#include "level/Player.h"
#include "level/PlayerOffroad.h"
#include "level/busObjects.h"
#include "level/passengerpath.h"
#include "level/textCoins.h"

void registerLevelClasses(Registry& registry) {
  registry.add<textCoins>("textCoins");
  registry.add<busObjects>("busObjects");
  registry.add<passengerpath>("passengerpath");
  registry.add<Player>("Player");
  registry.add<PlayerOffroad>("PlayerOffroad");
}
