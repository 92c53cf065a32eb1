#pragma once
// Scenario commands that work the user interface through the pointer path and the keyboard's
// way in, as a player would (screen pixels from the top-left, as expect rect gives them):
//   touch down N T | touch down N X Y   finger N (1 or more) presses the centre of T, or X Y
//   touch move N X Y                     finger N moves there
//   touch up N                           finger N lets go
//   drag T DX DY [SECONDS]               the mouse presses T's centre, moves DX DY over the
//                                        seconds (default 0.3) frame by frame, and lets go
//   type-in T TEXT                       clicks the text field T and types the text
//   back                                 the back key
//   expect typing T|none                 the text field that takes the keyboard
//   expect steering V [TOL]              the analogue steering (1 full left, -1 full right)
//   expect held INPUT true|false         a driving input held (by a key, a finger ...)
//   expect gear drive|neutral|reverse    the dashboard's gear control
//   expect indicator T off|left|right|hazard   the indicator of the vehicle T

#include "app/Script.h"

namespace app {

void addUiCommands(ScriptRunner& runner);

} // namespace app
