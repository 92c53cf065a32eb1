#pragma once
// --bench-frames N: drives the level with the autopilot for N frames in the window at the fixed
// step, as fast as the machine draws them (no vsync), and prints milliseconds per frame (median
// and 95th percentile), draw calls and triangles; then the same window shows N frames that only
// clear and present, and the ratio of the two is printed. Also: milliseconds from the start of
// the program to the first frame on screen, and the peak memory of the run.

#include "app/Game.h"
#include "app/Options.h"
#include "app/WindowedRunner.h"

#include <functional>

namespace app {

// `start` enters the first scene and runs frame 0 (or a whole script); false stops the bench.
int runFrameBench(const Options& options, Game& game, WindowSession& session,
                  const std::function<bool()>& start);

} // namespace app
