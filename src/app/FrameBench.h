#pragma once
// --bench-frames N: drives the level with the autopilot for N frames in the window at the fixed
// step, as fast as the machine draws them (no vsync), and prints milliseconds per frame (median
// and 95th percentile), draw calls and triangles, the render scale of the 3D scene, and the
// main thread's milliseconds in the 3D scene (its stretch apart) and in the layers over it. Then
// a quarter as many frames again with each of those parts finished (glFinish) before the next
// starts, which gives what the rasteriser spends on each; fragments shaded per screen pixel
// where the context counts them; and N frames that only clear and present in the same window
// (the empty frame). Also: milliseconds from the start of the program to the first frame on
// screen, and the peak memory of the run.

#include "app/Game.h"
#include "app/Options.h"
#include "app/WindowedRunner.h"

#include <functional>

namespace app {

// `start` enters the first scene and runs frame 0 (or a whole script); false stops the bench.
int runFrameBench(const Options& options, Game& game, WindowSession& session,
                  const std::function<bool()>& start);

} // namespace app
