/*
 * Gives one runner the command families in turn, with the parts of the game or the window some of
 * them work on; completeGame must have run first, since the game's physics and vehicles are
 * dereferenced here.
 */
#include "app/GameCommands.h"

#include "app/CameraCommands.h"
#include "app/Game.h"
#include "app/PhysicsCommands.h"
#include "app/PictureCommands.h"
#include "app/TrafficCommands.h"
#include "app/UiCommands.h"
#include "app/VehicleCommands.h"
#include "app/WaitCommands.h"
#include "app/WidgetCommands.h"

#include "engine/traffic/TrafficSystem.h"

namespace app {

void addGameCommands(ScriptRunner& runner, Game& game, WindowSession* window) {
  addPhysicsCommands(runner, *game.bullet);
  addCameraCommands(runner);
  addVehicleCommands(runner, *game.vehicles, game.traffic.get());
  addTrafficCommands(runner);
  addWaitCommands(runner);
  addPictureCommands(runner, window);
  addWidgetCommands(runner);
  addUiCommands(runner);
}

} // namespace app
