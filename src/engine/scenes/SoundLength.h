#pragma once
// How long a sound of scene data lasts, without making it: a tone's length at the rate every
// clip is made at, a file's from its samples.

#include "engine/scenes/ProceduralAssets.h"

namespace engine {

// The rate the game makes and plays its sounds at.
inline constexpr int kSoundRate = 48000;

// Seconds, or a negative number when the file cannot be read.
double soundSeconds(const SoundSource& source);

} // namespace engine
