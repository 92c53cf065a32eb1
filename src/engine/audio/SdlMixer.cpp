/*
 * Plays mono float clips on SDL_mixer channels, with a channel effect writing the samples. start()
 * takes a channel, builds a Voice and registers render() on it; setGain(), setPitch() and stop()
 * then only store atomics that render() picks up at its next block. Once a voice has ended or
 * faded out render() sets done, and update() halts the channel and frees the voice. So update()
 * has to run regularly, or finished voices keep their channels and start() runs out of them.
 */
#include "engine/audio/SdlMixer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr int kRate = 48000;
constexpr int kOutputChannels = 2;
constexpr int kSilentFrames = 1024;
// A full swing of the gain takes this long: short enough for a relay's tick to stay crisp,
// long enough that no start, stop or gain change clicks.
constexpr float kRampSeconds = 0.002f;
} // namespace

struct SdlMixer::Voice {
  VoiceId id = 0;
  int channel = -1;
  // Points into clips_, whose entries are neither removed nor changed while the mixer lives.
  const std::vector<float>* clip = nullptr;
  bool loop = false;
  int rate = kRate;
  int outputChannels = kOutputChannels;
  std::atomic<float> gain{1.0f};
  std::atomic<float> pitch{1.0f};
  std::atomic<bool> stopping{false};
  std::atomic<bool> done{false};
  std::atomic<std::uint64_t> frames{0};
  // The audio thread's own.
  double phase = 0.0;
  // Starts at zero, so a new voice ramps up instead of jumping to its gain.
  float current = 0.0f;
  bool ended = false;
};

namespace {

void SDLCALL render(int, void* stream, int length, void* data) {
  auto& v = *static_cast<SdlMixer::Voice*>(data);
  float* out = static_cast<float*>(stream);
  const int frames = length / static_cast<int>(sizeof(float) * v.outputChannels);
  const std::vector<float>& clip = *v.clip;
  const double size = static_cast<double>(clip.size());
  const float target = v.stopping.load() ? 0.0f : std::clamp(v.gain.load(), 0.0f, 1.0f);
  // The lower bound keeps phase moving forward, so a clip that does not loop reaches its end even
  // at pitch 0.
  const double step = std::clamp(static_cast<double>(v.pitch.load()), 0.05, 8.0);
  // At 48000 Hz this is 1/96 a frame, so a swing from 0 to 1 takes 96 frames.
  const float ramp = 1.0f / (kRampSeconds * static_cast<float>(v.rate));
  for (int f = 0; f < frames; ++f) {
    v.current += std::clamp(target - v.current, -ramp, ramp);
    float s = 0.0f;
    if (!v.ended && !clip.empty()) {
      const auto i = static_cast<std::size_t>(v.phase);
      const float frac = static_cast<float>(v.phase - static_cast<double>(i));
      const float a = clip[i];
      const float b = i + 1 < clip.size() ? clip[i + 1] : (v.loop ? clip[0] : 0.0f);
      s = a + (b - a) * frac;
      v.phase += step;
      // Keeping the remainder holds a loop in time: with 100 samples, phase 99.5 and step 1.5 give
      // 101, which wraps to 1, not 0.
      if (v.phase >= size) {
        if (v.loop)
          v.phase = std::fmod(v.phase, size);
        else
          v.ended = true;
      }
    }
    for (int c = 0; c < v.outputChannels; ++c)
      out[f * v.outputChannels + c] = s * v.current;
  }
  v.frames += static_cast<std::uint64_t>(frames);
  // The ramp lands exactly on its target, so a stopped voice does reach 0 here.
  if (v.ended || (v.stopping.load() && v.current <= 0.0f)) v.done = true;
}

} // namespace

std::unique_ptr<SdlMixer> SdlMixer::open(std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = std::string("no audio: ") + SDL_GetError();
    return nullptr;
  }
  // No changes allowed: SDL converts our float stereo to whatever the device takes.
  if (Mix_OpenAudioDevice(kRate, AUDIO_F32SYS, kOutputChannels, 1024, nullptr, 0) != 0) {
    error = std::string("no audio device: ") + Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  Mix_AllocateChannels(kChannels);
  return std::unique_ptr<SdlMixer>(new SdlMixer(kRate, kOutputChannels));
}

SdlMixer::SdlMixer(int rate, int outputChannels)
    : rate_(rate), outputChannels_(outputChannels),
      silence_(static_cast<std::size_t>(kSilentFrames * outputChannels), 0.0f), voices_(kChannels) {
  // SDL_mixer does not copy this memory, so silence_ must outlive the chunk and keep its size.
  silentChunk_ = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(silence_.data()),
                                   static_cast<Uint32>(silence_.size() * sizeof(float)));
}

// The order matters: halting ends the effect calls before their voices are freed, and the chunk
// goes before the device closes.
SdlMixer::~SdlMixer() {
  Mix_HaltChannel(-1);
  voices_.clear();
  if (silentChunk_) Mix_FreeChunk(silentChunk_);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mixer::ClipId SdlMixer::addClip(Pcm pcm) {
  clips_.push_back(std::move(pcm.samples));
  return static_cast<ClipId>(clips_.size());
}

Mixer::VoiceId SdlMixer::start(ClipId clip, bool loop, float gain, float pitch) {
  if (clip < 1 || clip > static_cast<ClipId>(clips_.size()) || !silentChunk_) return 0;
  // The first -1 asks for any free channel; the second loops without end, so the channel stays
  // busy until it is halted.
  const int channel = Mix_PlayChannel(-1, silentChunk_, -1);
  if (channel < 0 || channel >= kChannels) {
    if (channel >= 0) Mix_HaltChannel(channel);
    return 0;
  }
  auto voice = std::make_unique<Voice>();
  voice->id = nextVoice_++;
  voice->channel = channel;
  voice->clip = &clips_[static_cast<std::size_t>(clip - 1)];
  voice->loop = loop;
  voice->rate = rate_;
  voice->outputChannels = outputChannels_;
  voice->gain = gain;
  voice->pitch = pitch;
  // Until the effect is in place the channel plays its silent chunk: nothing is heard.
  if (Mix_RegisterEffect(channel, render, nullptr, voice.get()) == 0) {
    Mix_HaltChannel(channel);
    return 0;
  }
  // Mix_Pause(-1) reached only the channels playing at that time, so a voice started while
  // suspended needs its own pause.
  if (suspended_) Mix_Pause(channel);
  const VoiceId id = voice->id;
  // The slot is empty: a channel with a voice frees up only when update() halts it and resets the
  // slot.
  voices_[static_cast<std::size_t>(channel)] = std::move(voice);
  return id;
}

SdlMixer::Voice* SdlMixer::find(VoiceId id) const {
  if (id == 0) return nullptr;
  for (const auto& v : voices_)
    if (v && v->id == id) return v.get();
  return nullptr;
}

void SdlMixer::setGain(VoiceId voice, float gain) {
  if (Voice* v = find(voice)) v->gain = gain;
}

void SdlMixer::setPitch(VoiceId voice, float pitch) {
  if (Voice* v = find(voice)) v->pitch = pitch;
}

void SdlMixer::stop(VoiceId voice) {
  if (Voice* v = find(voice)) v->stopping = true;
}

void SdlMixer::setSuspended(bool suspended) {
  if (suspended == suspended_) return;
  suspended_ = suspended;
  if (suspended)
    Mix_Pause(-1);
  else
    Mix_Resume(-1);
}

void SdlMixer::update() {
  for (auto& v : voices_) {
    if (!v || !v->done.load()) continue;
    // Halting removes the effect under the audio lock; only then is the voice let go.
    Mix_HaltChannel(v->channel);
    v.reset();
  }
}

int SdlMixer::voicesHeld() const {
  return static_cast<int>(
      std::count_if(voices_.begin(), voices_.end(), [](const auto& v) { return v != nullptr; }));
}

std::uint64_t SdlMixer::framesRendered(VoiceId voice) const {
  const Voice* v = find(voice);
  return v ? v->frames.load() : 0;
}

} // namespace engine
