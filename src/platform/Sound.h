#pragma once
// A sound source on a scene object. The engine's audio plays what is marked playing, at the
// master volume; a sound that is not looped stops by itself at the end of its clip.

#include "platform/Assets.h"
#include "platform/Component.h"

#include <cstdint>

namespace engine {
struct EngineAccess;
}

class Sound : public Component {
public:
  void play() noexcept {
    playing_ = true;
    ++plays_;
  }
  void stop() noexcept { playing_ = false; }
  bool playing() const noexcept { return playing_; }

  SoundClip* clip = nullptr;
  bool loop = false;
  float volume = 1.0f;
  // 1 plays the clip as made; 2 an octave higher (the engine note follows the revs).
  float pitch = 1.0f;

private:
  friend struct engine::EngineAccess; // the audio system reads the count
  bool playing_ = false;
  // Grows on every play, so the audio system can restart a sound played again.
  std::uint64_t plays_ = 0;
};
