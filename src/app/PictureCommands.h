#pragma once
// Script commands about what the window shows, checked on the frame drawn last (drawn again
// and read back, so they see what the player saw):
//   screenshot FILE            a PNG (a relative FILE goes under $ROADLINE_SCREENSHOTS if set)
//   expect not-blank           more than one flat colour
//   expect drawn T [PIXELS]    drawing T and its children changes at least PIXELS pixels
//                              (default 100), all within where the layers say T shows
//   expect colour T #RRGGBB [PIXELS]  at least PIXELS pixels (default 100) of about that
//                              colour within where the layers draw T
//   remember picture           keeps the frame for ...
//   expect changed [PERCENT [T]]  ... at least PERCENT of its pixels differ now (default 1),
//                              or of T's rectangle's pixels when T is given
//   overlay on|off             the developer overlay
// Headless runs have no window: each prints a note and does nothing.

#include "app/Script.h"

namespace app {

class WindowSession;

void addPictureCommands(ScriptRunner& runner, WindowSession* session);

} // namespace app
