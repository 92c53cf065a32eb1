#pragma once
// The audio output of a windowed run: plays each frame's sound changes (AudioFrame.h) on a
// mixer. Clips are made when the frame first lists them, as a scene's sounds are first seen:
// tones synthesised, files read. A voice's gain is its sound's volume times the master volume
// (the book's volumes), so a master volume of 0 silences everything; its pitch is the sound's.
//
// It also plays the engine's own cues, which belong to no scene: a button's click and the
// indicator relay's tick, at the master volume.

#include "engine/Backends.h"
#include "engine/audio/Mixer.h"
#include "engine/scenes/ProceduralAssets.h"

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

class Sound;
class SoundClip;

namespace engine {

enum class Cue { Click, Tick };

class SoundOutput final : public AudioOutput {
public:
  explicit SoundOutput(std::unique_ptr<Mixer> mixer);
  // The sound card through SDL_mixer; nullptr, with the reason in error, when there is none.
  static std::unique_ptr<SoundOutput> open(std::string& error);
  SoundOutput(const SoundOutput&) = delete;
  SoundOutput& operator=(const SoundOutput&) = delete;
  ~SoundOutput() override;

  void apply(const AudioFrame& frame) override;
  void playCue(Cue cue);
  // The window lost or regained focus: sound pauses, game time goes on.
  void setSuspended(bool suspended);

  // Sounds with a voice now.
  std::size_t voices() const noexcept { return voices_.size(); }
  Mixer& mixer() noexcept { return *mixer_; }

private:
  struct Clip {
    SoundSource source;
    Mixer::ClipId id = 0; // 0: could not be made
  };
  Mixer::ClipId clipOf(SoundClip* clip);

  std::unique_ptr<Mixer> mixer_;
  std::unordered_map<const SoundClip*, Clip> clips_;
  std::unordered_map<const Sound*, Mixer::VoiceId> voices_;
  std::optional<Mixer::ClipId> cues_[2];
  float master_ = 1.0f;
};

} // namespace engine
