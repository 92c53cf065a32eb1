/*
 * Turns the current state of a scene's sounds into lists of changes for an audio output. Each
 * update picks up new sounds, then compares every known sound with the voice remembered for it,
 * which exists only while the sound is audible. The book holds plain pointers into the scene, so
 * `sceneUnloading` has to run before the scene's objects are destroyed.
 */
#include "engine/AudioFrame.h"

#include "engine/EngineAccess.h"
#include "engine/Scene.h"

#include "platform/SceneObject.h"
#include "platform/Sound.h"

namespace engine {

double AudioBook::lengthOf(const SoundClip* clip) {
  // A null clip fails the cast too, and so counts as having no length.
  const auto* timed = dynamic_cast<const TimedClip*>(clip);
  if (!timed) return -1.0;
  auto it = lengths_.find(clip);
  if (it == lengths_.end()) it = lengths_.emplace(clip, timed->seconds()).first;
  return it->second;
}

const AudioFrame& AudioBook::update(Scene& scene, float masterVolume) {
  // The very first update reports no change, since no scene came before it.
  frame_.sceneChanged = sceneChanged_ || (scene_ && scene_ != &scene);
  sceneChanged_ = false;
  if (scene_ != &scene) {
    scene_ = &scene;
    scanned_ = 0;
    sounds_.clear();
    voices_.clear();
  }
  frame_.clips.clear();
  const auto& objects = scene.objects();
  // Resumes where the last update ended, so objects already scanned are not searched again.
  for (; scanned_ < objects.size(); ++scanned_)
    for (auto& component : objects[scanned_]->components())
      if (auto* sound = dynamic_cast<Sound*>(component.get())) {
        sounds_.push_back(sound);
        if (sound->clip) frame_.clips.push_back(sound->clip);
      }

  frame_.starts.clear();
  frame_.stops.clear();
  frame_.volumes.clear();
  frame_.pitches.clear();
  frame_.masterVolume = masterVolume;
  const double now = scene.app().clock.time();
  for (Sound* sound : sounds_) {
    auto voice = voices_.find(sound);
    // Played again since the last frame: it starts over.
    if (voice != voices_.end() && voice->second.plays != EngineAccess::plays(*sound)) {
      frame_.stops.push_back(sound);
      // With the voice gone, the code below treats the sound as new and gives it a fresh end time.
      voices_.erase(voice);
      voice = voices_.end();
    }
    // A sound that does not loop ends with its clip (counted from its start, even while its
    // object was inactive).
    if (voice != voices_.end() && !sound->removed() && sound->playing() &&
        now >= voice->second.endsAt)
      sound->stop();
    // Read after the `stop` above, so a clip that has just run out is listed as stopped in this
    // same update.
    const bool audible =
        !sound->removed() && sound->playing() && sound->object().activeInHierarchy();
    const float volume = sound->volume * masterVolume;
    if (!audible) {
      if (voice != voices_.end()) {
        frame_.stops.push_back(sound);
        voices_.erase(voice);
      }
      continue;
    }
    if (voice == voices_.end()) {
      frame_.starts.push_back(SoundStart{sound, sound->clip, sound->loop, volume, sound->pitch});
      const double length = lengthOf(sound->clip);
      // A 2 second clip started at time 10 ends in the first update at time 12 or later.
      const double endsAt =
          sound->loop || length < 0.0 ? std::numeric_limits<double>::infinity() : now + length;
      voices_[sound] = Voice{EngineAccess::plays(*sound), volume, sound->pitch, endsAt};
      ++starts_;
      continue;
    }
    // Master volume is already multiplied in: lowering it from 1 to 0.5 lists a sound of volume
    // 0.8 again, at 0.4.
    if (voice->second.volume != volume) {
      frame_.volumes.push_back(SoundVolume{sound, volume});
      voice->second.volume = volume;
    }
    if (voice->second.pitch != sound->pitch) {
      frame_.pitches.push_back(SoundPitch{sound, sound->pitch});
      voice->second.pitch = sound->pitch;
    }
  }
  // Removed sounds are dropped only after the loop, which has by then closed their voices; dropped
  // earlier, those would still count as playing.
  std::erase_if(sounds_, [](Sound* s) { return s->removed(); });
  frame_.playing = voices_.size();
  return frame_;
}

void AudioBook::sceneUnloading() {
  // Keeps a change already noted if this is called again before the next update, when `scene_` is
  // null.
  sceneChanged_ = sceneChanged_ || scene_ != nullptr;
  scene_ = nullptr;
  scanned_ = 0;
  sounds_.clear();
  voices_.clear();
  // The scene's own clips go with it; another may later take the same address.
  lengths_.clear();
  frame_ = AudioFrame{};
}

} // namespace engine
