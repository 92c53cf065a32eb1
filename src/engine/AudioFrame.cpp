#include "engine/AudioFrame.h"

#include "engine/Scene.h"

#include "platform/SceneObject.h"
#include "platform/Sound.h"

namespace engine {

const AudioFrame& AudioBook::update(Scene& scene, float masterVolume) {
  if (scene_ != &scene) {
    scene_ = &scene;
    scanned_ = 0;
    sounds_.clear();
    voices_.clear();
  }
  const auto& objects = scene.objects();
  for (; scanned_ < objects.size(); ++scanned_)
    for (auto& component : objects[scanned_]->components())
      if (auto* sound = dynamic_cast<Sound*>(component.get())) sounds_.push_back(sound);

  frame_.starts.clear();
  frame_.stops.clear();
  frame_.volumes.clear();
  frame_.masterVolume = masterVolume;
  for (Sound* sound : sounds_) {
    const bool audible =
        !sound->removed() && sound->playing() && sound->object().activeInHierarchy();
    auto voice = voices_.find(sound);
    const float volume = sound->volume * masterVolume;
    if (!audible) {
      if (voice != voices_.end()) {
        frame_.stops.push_back(sound);
        voices_.erase(voice);
      }
      continue;
    }
    if (voice == voices_.end() || voice->second.plays != sound->plays()) {
      if (voice != voices_.end()) frame_.stops.push_back(sound);
      frame_.starts.push_back(SoundStart{sound, sound->clip, sound->loop, volume});
      voices_[sound] = Voice{sound->plays(), volume};
      ++starts_;
    } else if (voice->second.volume != volume) {
      frame_.volumes.push_back(SoundVolume{sound, volume});
      voice->second.volume = volume;
    }
  }
  std::erase_if(sounds_, [](Sound* s) { return s->removed(); });
  frame_.playing = voices_.size();
  return frame_;
}

void AudioBook::sceneUnloading() {
  scene_ = nullptr;
  scanned_ = 0;
  sounds_.clear();
  voices_.clear();
  frame_ = AudioFrame{};
}

} // namespace engine
