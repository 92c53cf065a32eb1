#pragma once
// The audio bookkeeping of a frame: which Sound components started, stopped or changed volume
// since the last frame. It runs in every run, headless too; the audio output of a windowed run
// plays what it lists. A sound counts as playing while it is marked playing on an object
// active in hierarchy; played again while playing, it starts over. Volumes are the sound's own
// times the master volume. An output applies the stops first, then the starts (a sound played
// again is in both), then the volumes and pitches.
//
// A sound that does not loop stops by itself (Sound::stop, so playing() turns false) once its
// clip's length has passed on game time since it started, in every run, so that scripts see
// the same in a window and headless. Clips without a length (not made by the engine from scene
// data) play until stopped.

#include <cstddef>
#include <cstdint>
#include <limits>
#include <unordered_map>
#include <vector>

class Sound;
class SoundClip;

namespace engine {

class Scene;

// A clip that knows its length without being made: the engine's clips from scene data
// (scenes/ProceduralAssets.h). Seconds, or a negative number when it has none.
class TimedClip {
public:
  virtual ~TimedClip() = default;
  virtual double seconds() const = 0;
};

struct SoundStart {
  Sound* sound;
  SoundClip* clip;
  bool loop;
  float volume;
  float pitch;
};

struct SoundVolume {
  Sound* sound;
  float volume;
};

struct SoundPitch {
  Sound* sound;
  float pitch;
};

struct AudioFrame {
  // The scene changed since the last frame: its sounds went with it, unlisted, and an output
  // stops every voice it holds before it applies the rest.
  bool sceneChanged = false;
  // The clips of the sounds first seen this frame (a new scene's, all at once), so that an
  // output can make them before any plays.
  std::vector<SoundClip*> clips;
  std::vector<SoundStart> starts;
  std::vector<Sound*> stops; // gone sounds are stopped before they go and never listed
  std::vector<SoundVolume> volumes;
  std::vector<SoundPitch> pitches;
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
    float pitch = 1.0f;
    double endsAt = 0.0; // game time; infinite for loops and clips without a length
  };
  // Seconds of the clip, or a negative number for a clip without a length.
  double lengthOf(const SoundClip* clip);

  Scene* scene_ = nullptr;
  bool sceneChanged_ = false;
  std::unordered_map<const SoundClip*, double> lengths_;
  std::size_t scanned_ = 0;
  std::vector<Sound*> sounds_;
  std::unordered_map<const Sound*, Voice> voices_;
  AudioFrame frame_;
  std::uint64_t starts_ = 0;
};

} // namespace engine
