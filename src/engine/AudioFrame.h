#pragma once
// The audio bookkeeping of a frame: which Sound components started, stopped or changed volume
// since the last frame. It runs in every run, headless too; the audio output of a windowed run
// plays what it lists. A sound counts as playing while it is marked playing on an object
// active in hierarchy; played again while playing, it starts over. Volumes are the sound's own
// times the master volume. An output applies the stops first, then the starts (a sound played
// again is in both), then the volumes.

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

class Sound;
class SoundClip;

namespace engine {

class Scene;

struct SoundStart {
  Sound* sound;
  SoundClip* clip;
  bool loop;
  float volume;
};

struct SoundVolume {
  Sound* sound;
  float volume;
};

struct AudioFrame {
  std::vector<SoundStart> starts;
  std::vector<Sound*> stops; // gone sounds are stopped before they go and never listed
  std::vector<SoundVolume> volumes;
  float masterVolume = 1.0f;
  // Sounds playing after this frame.
  std::size_t playing = 0;
};

class AudioBook {
public:
  // Compares the scene's sounds with the last frame and fills the frame's changes.
  const AudioFrame& update(Scene& scene, float masterVolume);
  // The scene is about to go with its sounds: the book forgets them (an audio output stops
  // every voice it holds when the scene changes).
  void sceneUnloading();
  const AudioFrame& frame() const noexcept { return frame_; }
  // Starts since the run began (scripts and tests read it).
  std::uint64_t startsSoFar() const noexcept { return starts_; }

private:
  struct Voice {
    std::uint64_t plays = 0;
    float volume = 0.0f;
  };
  Scene* scene_ = nullptr;
  std::size_t scanned_ = 0;
  std::vector<Sound*> sounds_;
  std::unordered_map<const Sound*, Voice> voices_;
  AudioFrame frame_;
  std::uint64_t starts_ = 0;
};

} // namespace engine
