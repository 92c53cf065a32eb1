#pragma once
// Every family of scenario commands over a game, in one place, so that a script means the same
// to the game's command line, the soak and the fuzzer: physics, cameras, vehicles, waits, the
// window's pictures (each a note without a window), the menus' widgets and the user interface
// by hand. The standard commands come with the ScriptRunner itself.

#include "app/Script.h"

namespace app {

struct Game;
class WindowSession;

void addGameCommands(ScriptRunner& runner, Game& game, WindowSession* window = nullptr);

} // namespace app
