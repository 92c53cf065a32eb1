#pragma once
// Voices on the sound card: clips kept ready, started at a gain and a pitch, changed while
// they play, stopped. The SDL_mixer one (SdlMixer.h) plays them; tests record what is asked.

#include "engine/audio/Voices.h"

#include <cstdint>

namespace engine {

class Mixer {
public:
  using ClipId = int;
  using VoiceId = std::uint64_t;

  virtual ~Mixer() = default;
  // The rate clips are made at.
  virtual int sampleRate() const = 0;
  // Keeps a clip for playing; ids start at 1.
  virtual ClipId addClip(Pcm pcm) = 0;
  // Starts a clip from its beginning at a gain and a pitch (1 as made); 0 if nothing could
  // start. A voice that does not loop falls silent at the end of its clip.
  virtual VoiceId start(ClipId clip, bool loop, float gain, float pitch) = 0;
  // Changes take effect smoothly over a few milliseconds.
  virtual void setGain(VoiceId voice, float gain) = 0;
  virtual void setPitch(VoiceId voice, float pitch) = 0;
  // Fades out quickly and lets go of the voice. Unknown or stopped voices are ignored.
  virtual void stop(VoiceId voice) = 0;
  // Silences everything (the window lost focus) without forgetting what plays.
  virtual void setSuspended(bool suspended) = 0;
  // Once a frame: lets go of voices that have ended or faded out.
  virtual void update() {}
};

} // namespace engine
