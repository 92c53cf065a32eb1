#pragma once
// The game's sounds are made at start from short descriptions in scene data: a voice (what
// kind of sound), a pitch, a length and a volume. No recorded audio ships with the game.
//
// Voices that loop (the engine note, the horn held down, the train's rumble) fit a whole number
// of cycles into their length, so their loops join without a click.

#include "engine/scenes/Pcm.h"
#include "engine/scenes/VoiceNames.h"

namespace engine {

struct ToneSpec {
  Voice voice = Voice::Sine;
  float hz = 440.0f;
  float seconds = 0.3f;
  float volume = 1.0f;
};

// The same description always gives the same samples (noise comes from a fixed seed).
Pcm synthesise(const ToneSpec& tone, int rate);

} // namespace engine
