#pragma once
// The sound card, through SDL2_mixer. Every voice runs on a mixer channel whose samples our
// own channel effect writes: it reads the clip at the voice's pitch (the engine note rises
// with the revs), loops it or ends it, and ramps gain changes, starts and stops so that
// nothing clicks. The channel itself only plays a silent looping chunk to stay alive.
//
// Threads: the effect runs on SDL's audio thread. The pitch and gain it reads are atomics; a
// voice's state is freed only after its channel is halted, which SDL_mixer does under its
// audio lock, so the effect never sees a freed voice.

#include "engine/audio/Mixer.h"

#include <atomic>
#include <deque>
#include <memory>
#include <string>
#include <vector>

struct Mix_Chunk;

namespace engine {

class SdlMixer final : public Mixer {
public:
  static constexpr int kChannels = 32;

  // Opens the default sound device (SDL_AUDIODRIVER chooses the driver: "dummy" needs no sound
  // card). nullptr, with the reason in error, when there is none.
  static std::unique_ptr<SdlMixer> open(std::string& error);
  SdlMixer(const SdlMixer&) = delete;
  SdlMixer& operator=(const SdlMixer&) = delete;
  ~SdlMixer() override;

  int sampleRate() const override { return rate_; }
  ClipId addClip(Pcm pcm) override;
  VoiceId start(ClipId clip, bool loop, float gain, float pitch) override;
  void setGain(VoiceId voice, float gain) override;
  void setPitch(VoiceId voice, float pitch) override;
  void stop(VoiceId voice) override;
  void setSuspended(bool suspended) override;
  void update() override;

  // Voices holding a mixer channel (playing, or fading out until the next update).
  int voicesHeld() const;
  // Frames the effect has written for the voice so far (0 for an unknown voice): tests see
  // the audio thread at work through it.
  std::uint64_t framesRendered(VoiceId voice) const;

  struct Voice;

private:
  SdlMixer(int rate, int outputChannels);
  Voice* find(VoiceId id) const;

  int rate_;
  int outputChannels_;
  bool suspended_ = false;
  // A deque: adding a clip moves none of the others, which playing voices read on the audio
  // thread.
  std::deque<std::vector<float>> clips_;
  std::vector<float> silence_;
  Mix_Chunk* silentChunk_ = nullptr;
  std::vector<std::unique_ptr<Voice>> voices_; // by mixer channel
  VoiceId nextVoice_ = 1;
};

} // namespace engine
