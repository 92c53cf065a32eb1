// Game code sees platform/ and the game's own folders.
#include "level/LevelFrame.h"
#include "platform/Behaviour.h"

int gameCodeBuilds() {
  return 0;
}
