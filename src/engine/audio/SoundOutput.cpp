/*
 * Turns each AudioFrame into mixer calls, keeping made clips by SoundClip address and running
 * voices by Sound address. A frame is applied in a fixed order: scene change, clips, stops,
 * starts, volumes, pitches, then the mixer's own update. Cues bypass both maps and play at the
 * master volume left by the last frame.
 */
#include "engine/audio/SoundOutput.h"

#include "engine/AudioFrame.h"
#include "engine/audio/SdlMixer.h"
#include "engine/scenes/WavFile.h"

#include <algorithm>
#include <cstdio>

namespace engine {

namespace {

// Covers the fields clipOf makes samples from. Files are compared by path, not by content.
bool sameSource(const SoundSource& a, const SoundSource& b) {
  return a.kind == b.kind && a.voice == b.voice && a.hz == b.hz && a.seconds == b.seconds &&
         a.volume == b.volume && a.file == b.file;
}

ToneSpec cueTone(Cue cue) {
  const Voice voice = cue == Cue::Click ? Voice::Click : Voice::Tick;
  const VoiceDefaults d = voiceDefaults(voice);
  return {voice, d.hz, d.seconds, cue == Cue::Click ? 0.5f : 0.7f};
}

} // namespace

SoundOutput::SoundOutput(std::unique_ptr<Mixer> mixer) : mixer_(std::move(mixer)) {}

std::unique_ptr<SoundOutput> SoundOutput::open(std::string& error) {
  auto mixer = SdlMixer::open(error);
  if (!mixer) return nullptr;
  return std::make_unique<SoundOutput>(std::move(mixer));
}

SoundOutput::~SoundOutput() {
  for (auto& [sound, voice] : voices_)
    mixer_->stop(voice);
}

// Gives the mixer's id for a clip, making it on first sight; 0 means it is not a SoundAsset or
// could not be made. Failures are kept too, so an unreadable file is reported once and not on
// every frame.
Mixer::ClipId SoundOutput::clipOf(SoundClip* clip) {
  const auto* asset = dynamic_cast<const SoundAsset*>(clip);
  if (!asset) return 0;
  auto it = clips_.find(clip);
  // A scene's own sounds go with it, and another may later take the same address.
  if (it != clips_.end() && !sameSource(it->second.source, asset->source())) {
    clips_.erase(it);
    it = clips_.end();
  }
  if (it != clips_.end()) return it->second.id;

  Clip made{asset->source()};
  const int rate = mixer_->sampleRate();
  if (made.source.kind == SoundSource::Kind::Tone) {
    made.id = mixer_->addClip(synthesise(
        {made.source.voice, made.source.hz, made.source.seconds, made.source.volume}, rate));
  } else {
    std::string error;
    if (auto pcm = readWav(made.source.file, rate, error))
      made.id = mixer_->addClip(std::move(*pcm));
    else
      std::fprintf(stderr, "roadline: sound \"%s\" cannot be read: %s\n", asset->name().c_str(),
                   error.c_str());
  }
  return clips_.emplace(clip, made).first->second.id;
}

void SoundOutput::apply(const AudioFrame& frame) {
  master_ = std::clamp(frame.masterVolume, 0.0f, 1.0f);
  // Voices are keyed by the old scene's sounds, so they must go before the new scene's stops and
  // starts are handled. Made clips stay, since clipOf checks their source again.
  if (frame.sceneChanged) {
    for (auto& [sound, voice] : voices_)
      mixer_->stop(voice);
    voices_.clear();
  }
  for (SoundClip* clip : frame.clips)
    clipOf(clip);
  // Stops run before starts, so a sound stopped and restarted in one frame loses its old voice and
  // keeps the new one.
  for (Sound* sound : frame.stops) {
    auto it = voices_.find(sound);
    if (it == voices_.end()) continue;
    mixer_->stop(it->second);
    voices_.erase(it);
  }
  for (const SoundStart& start : frame.starts) {
    const Mixer::ClipId clip = clipOf(start.clip);
    if (!clip) continue;
    const Mixer::VoiceId voice =
        mixer_->start(clip, start.loop, std::clamp(start.volume, 0.0f, 1.0f), start.pitch);
    if (voice) voices_[start.sound] = voice;
  }
  for (const SoundVolume& v : frame.volumes)
    if (auto it = voices_.find(v.sound); it != voices_.end())
      mixer_->setGain(it->second, std::clamp(v.volume, 0.0f, 1.0f));
  for (const SoundPitch& p : frame.pitches)
    if (auto it = voices_.find(p.sound); it != voices_.end()) mixer_->setPitch(it->second, p.pitch);
  mixer_->update();
}

// The clip is made once and kept. The voice id is dropped because a cue does not loop and ends by
// itself.
void SoundOutput::playCue(Cue cue) {
  auto& clip = cues_[static_cast<int>(cue)];
  if (!clip) clip = mixer_->addClip(synthesise(cueTone(cue), mixer_->sampleRate()));
  if (master_ > 0.0f) mixer_->start(*clip, false, master_, 1.0f);
}

void SoundOutput::setSuspended(bool suspended) {
  mixer_->setSuspended(suspended);
}

} // namespace engine
