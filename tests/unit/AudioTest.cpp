// Sounds made at start, the scene's sounds on game time through a sound output, and the
// SDL_mixer voices (on SDL's
// dummy audio driver, which needs no sound card).

#include "support/TestRuntime.h"
#include "unit/SceneFileTestSupport.h"

#include "engine/audio/SdlMixer.h"
#include "engine/audio/SoundOutput.h"
#include "engine/audio/Voices.h"
#include "engine/scenes/ProceduralAssets.h"

#include "platform/Sound.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <map>
#include <thread>

namespace {

using engine::Voice;

// The pitch of a tone from its rising zero crossings.
double measuredHz(const engine::Pcm& pcm) {
  int crossings = 0;
  double first = -1, last = -1;
  for (std::size_t i = 1; i < pcm.samples.size(); ++i)
    if (pcm.samples[i - 1] < 0.0f && pcm.samples[i] >= 0.0f) {
      // The index starts at 1, so -1 can stand for "no crossing yet" and is never mistaken for a
      // real position.
      if (first < 0) first = static_cast<double>(i);
      last = static_cast<double>(i);
      ++crossings;
    }
  // A run of n crossings spans n - 1 whole periods, and dividing by the rate turns the sample
  // distance into seconds. At 440 Hz and 48000 samples a second, crossings lie about 109 samples
  // apart. Fewer than two crossings span no period, so the result is 0 and there is no division by
  // zero.
  return crossings > 1 ? (crossings - 1) / ((last - first) / pcm.rate) : 0.0;
}

// Walks the voices by index and casts each index to the enum, so kVoiceNames must stay in the
// order of the Voice values. The name lookup at the top of the loop stops the test if the two
// drift apart.
TEST(Voices, EveryVoiceFillsItsLengthAtItsVolumeTheSameEveryTime) {
  for (std::size_t i = 0; i < engine::kVoiceNames.size(); ++i) {
    const auto voice = static_cast<Voice>(i);
    ASSERT_EQ(engine::voiceNamed(engine::kVoiceNames[i]), voice);
    const auto d = engine::voiceDefaults(voice);
    const engine::ToneSpec tone{voice, d.hz, d.seconds, 0.6f};
    const engine::Pcm pcm = engine::synthesise(tone, 48000);
    SCOPED_TRACE(std::string(engine::kVoiceNames[i]));
    // A clip holds whole samples, so its length may miss the wanted seconds by up to one sample.
    EXPECT_NEAR(pcm.seconds(), d.seconds, 1.0 / 48000);
    float peak = 0;
    double energy = 0;
    for (float s : pcm.samples) {
      // Checked before the peak is taken, because std::max(peak, NaN) returns peak and would hide
      // a bad sample.
      ASSERT_TRUE(std::isfinite(s));
      peak = std::max(peak, std::abs(s));
      energy += static_cast<double>(s) * s;
    }
    EXPECT_NEAR(peak, 0.6f, 1e-5);
    // Not a lone spike: the sound carries some energy over its length.
    EXPECT_GT(std::sqrt(energy / static_cast<double>(pcm.samples.size())), 0.02);
    // The vectors are compared sample for sample, so a voice made with noise has to repeat exactly
    // the same noise on each call.
    EXPECT_EQ(engine::synthesise(tone, 48000).samples, pcm.samples);
  }
  EXPECT_FALSE(engine::voiceNamed("kazoo"));
}

TEST(Voices, TonesKeepTheirPitchAndLoopingVoicesJoinWithoutAClick) {
  const engine::Pcm a = engine::synthesise({Voice::Sine, 440, 0.5f, 1}, 48000);
  EXPECT_NEAR(measuredHz(a), 440, 1);
  const engine::Pcm beep = engine::synthesise({Voice::Beep, 1000, 0.2f, 1}, 44100);
  EXPECT_NEAR(measuredHz(beep), 1000, 10);

  // 97 Hz for 0.73 s is 70.81 periods, not a whole number. Samples simply cut off at that length
  // could end mid-wave, and the jump back to the start would be heard as a click on every turn of
  // the loop.
  for (Voice voice : {Voice::Engine, Voice::Horn}) {
    const engine::Pcm pcm = engine::synthesise({voice, 97, 0.73f, 1}, 48000);
    // The step from the last sample round to the first is no bigger than the steps within.
    float biggest = 0;
    for (std::size_t i = 1; i < pcm.samples.size(); ++i)
      biggest = std::max(biggest, std::abs(pcm.samples[i] - pcm.samples[i - 1]));
    EXPECT_LE(std::abs(pcm.samples.front() - pcm.samples.back()), biggest * 1.01f);
  }
}

// A mixer that records what is asked of it.
struct RecordingMixer final : engine::Mixer {
  // What one start() call asked for, updated by later calls. A stopped voice is marked and not
  // erased, so a test can still look at it afterwards.
  struct Started {
    ClipId clip;
    bool loop;
    float gain, pitch;
    bool stopped = false;
  };
  std::vector<engine::Pcm> clips;
  std::map<VoiceId, Started> voices;
  bool suspended = false;

  // Differs from the 48000 used elsewhere in these tests, so a clip made at a fixed rate instead
  // of the mixer's would show up.
  int sampleRate() const override { return 22050; }
  ClipId addClip(engine::Pcm pcm) override {
    clips.push_back(std::move(pcm));
    // Clip ids count from 1: the size after the push is the id of the clip just added.
    return static_cast<ClipId>(clips.size());
  }
  VoiceId start(ClipId clip, bool loop, float gain, float pitch) override {
    // Voices are never erased, so the size plus one is always a new id, and ids rise in the order
    // of the starts.
    const VoiceId id = voices.size() + 1;
    voices[id] = {clip, loop, gain, pitch};
    return id;
  }
  // at() throws for an id that start() never gave out, so a call on an unknown voice fails the
  // test instead of quietly making an entry.
  void setGain(VoiceId v, float gain) override { voices.at(v).gain = gain; }
  void setPitch(VoiceId v, float pitch) override { voices.at(v).pitch = pitch; }
  void stop(VoiceId v) override { voices.at(v).stopped = true; }
  void setSuspended(bool s) override { suspended = s; }
  int sounding() const {
    int n = 0;
    for (auto& [id, v] : voices)
      n += v.stopped ? 0 : 1;
    return n;
  }
  // The map is sorted by id, so its last entry is the newest voice, stopped or not. At least one
  // voice must have been started.
  const Started& last() const { return voices.rbegin()->second; }
};

engine::SoundSource tone(Voice voice, float hz, float seconds) {
  engine::SoundSource source;
  source.voice = voice;
  source.hz = hz;
  source.seconds = seconds;
  return source;
}

// A scene with a door (a 0.5 s one-shot) and a looping engine note, played through the audio
// bookkeeping of the runtime into a sound output on the recording mixer.
struct SoundScene : test::RuntimeDriver {
  engine::CodeSceneSource scenes;
  engine::MemoryPrefStore prefs;
  engine::ClassRegistry registry;
  engine::SoundAsset door{"door", tone(Voice::Door, 110, 0.5f)};
  engine::SoundAsset engineNote{"engine", tone(Voice::Engine, 90, 1)};
  // Not owned: the sound output owns the mixer, and this pointer is valid as long as output is.
  RecordingMixer* mixer = nullptr;
  std::unique_ptr<engine::SoundOutput> output;

  SoundScene() {
    auto owned = std::make_unique<RecordingMixer>();
    mixer = owned.get();
    output = std::make_unique<engine::SoundOutput>(std::move(owned));
    // The scene's sounds point at members of this struct, so it must stay where it is while the
    // scene lives.
    scenes.add("a", [this](engine::Scene& s) {
      auto& d = s.create("Door").add<Sound>();
      d.clip = &door;
      auto& e = s.create("Engine").add<Sound>();
      e.clip = &engineNote;
      e.loop = true;
      e.volume = 0.5f;
    });
    scenes.add("b", [](engine::Scene& s) { s.create("Quiet"); });
    // The output has to be in place before the runtime is built, since the runtime is handed these
    // backends in its constructor.
    engine::Backends b = backends.backends();
    b.audioOutput = output.get();
    runtime = std::make_unique<engine::Runtime>(scenes, prefs, registry, b);
    runtime->begin();
    runtime->runFrame(test::kDt);
  }
  // The runtime is a member of the base, which is destroyed after this struct's own members.
  // Without the reset it would outlive the scene source, store, registry, clips and output it was
  // built on.
  ~SoundScene() { runtime.reset(); }
  Sound& sound(const char* path) { return *find(path).get<Sound>(); }
};

TEST(SceneSounds, AOneShotStopsByItselfAfterItsClipAndStartsOverWhenPlayedAgain) {
  SoundScene t;
  Sound& door = t.sound("Door");
  // Both clips were made, at the mixer's rate, when the scene was first seen.
  ASSERT_EQ(t.mixer->clips.size(), 2u);
  EXPECT_EQ(t.mixer->clips[0].rate, 22050);
  // 0.5 s at 22050 samples a second.
  EXPECT_EQ(t.mixer->clips[0].samples.size(), 11025u);
  door.play();
  t.frames(1);
  ASSERT_EQ(t.mixer->sounding(), 1);
  EXPECT_FALSE(t.mixer->last().loop);
  // 24 frames, which with the one before makes 25/60 s, about 0.42 s of the 0.5 s clip.
  t.wait(0.4);
  EXPECT_TRUE(door.playing());
  door.play(); // again, 0.4 s in: from the start, another 0.5 s
  t.frames(1);
  EXPECT_EQ(t.mixer->voices.size(), 2u);
  EXPECT_TRUE(t.mixer->voices.at(1).stopped);
  // 28 frames since the second play, about 0.47 s, but 53 since the first. The sound would be over
  // by now if playing again had not restarted its time; the 6 frames that follow take it past 0.5
  // s.
  t.wait(0.45);
  EXPECT_TRUE(door.playing());
  t.wait(0.1);
  EXPECT_FALSE(door.playing());
  EXPECT_EQ(t.mixer->sounding(), 0);
  EXPECT_EQ(t.runtime->audioBook().frame().playing, 0u);
}

TEST(SceneSounds, LoopsFollowVolumePitchActivityAndTheMasterVolume) {
  SoundScene t;
  Sound& engineNote = t.sound("Engine");
  engineNote.play();
  engineNote.pitch = 1.5f;
  t.frames(1);
  ASSERT_EQ(t.mixer->sounding(), 1);
  EXPECT_TRUE(t.mixer->last().loop);
  EXPECT_FLOAT_EQ(t.mixer->last().gain, 0.5f);
  EXPECT_FLOAT_EQ(t.mixer->last().pitch, 1.5f);
  // Several times the length of the 1 s clip, so a loop that was timed like a one-shot would have
  // ended.
  t.wait(5);
  EXPECT_TRUE(engineNote.playing());
  engineNote.pitch = 2;
  t.frames(1);
  EXPECT_FLOAT_EQ(t.mixer->last().pitch, 2);

  t.runtime->audio().setMasterVolume(0);
  t.frames(1);
  // The gain sent to the mixer is the sound's volume times the master volume: 0.5 * 0 here, then
  // 0.8 * 1 below.
  EXPECT_EQ(t.mixer->last().gain, 0.0f);
  t.runtime->audio().setMasterVolume(1);
  engineNote.volume = 0.8f;
  t.frames(1);
  EXPECT_FLOAT_EQ(t.mixer->last().gain, 0.8f);

  // Hidden, it is silent but still marked playing; shown again, it sounds again.
  hide(t.find("Engine"));
  t.frames(1);
  EXPECT_EQ(t.mixer->sounding(), 0);
  EXPECT_TRUE(engineNote.playing());
  show(t.find("Engine"));
  t.frames(1);
  // The recording mixer never clears its stopped mark, so a count back at 1 means that a new voice
  // was started.
  EXPECT_EQ(t.mixer->sounding(), 1);

  engineNote.stop();
  t.frames(1);
  EXPECT_EQ(t.mixer->sounding(), 0);
}

TEST(SceneSounds, ASceneLoadSilencesTheOldSceneAndCuesPlayAtTheMasterVolume) {
  SoundScene t;
  t.sound("Engine").play();
  t.frames(1);
  ASSERT_EQ(t.mixer->sounding(), 1);
  t.runtime->load("b");
  t.frames(2);
  EXPECT_EQ(t.mixer->sounding(), 0);
  // The output must have let go of the voice too, not only told the mixer to stop it.
  EXPECT_EQ(t.output->voices(), 0u);

  t.output->playCue(engine::Cue::Click);
  EXPECT_FLOAT_EQ(t.mixer->last().gain, 1.0f);
  EXPECT_FALSE(t.mixer->last().loop);
  t.runtime->audio().setMasterVolume(0);
  // The master volume is set on the runtime, while cues are played straight on the output, so a
  // frame runs in between to carry the new volume across.
  t.frames(1);
  const auto before = t.mixer->voices.size();
  t.output->playCue(engine::Cue::Tick);
  EXPECT_EQ(t.mixer->voices.size(), before); // muted: nothing starts
  t.output->setSuspended(true);
  EXPECT_TRUE(t.mixer->suspended);
}

// SDL's dummy driver runs the audio thread without a sound card.
struct DummyAudio {
  std::unique_ptr<engine::SdlMixer> output;
  DummyAudio() {
    // Must come before the mixer is opened, as SDL reads the variable when it starts its audio. It
    // replaces a value already set and stays set for the rest of the process.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string error;
    output = engine::SdlMixer::open(error);
    // A constructor cannot use the ASSERT macros, which return from the function. The failure is
    // only recorded here, and each test checks output before using it.
    if (!output) ADD_FAILURE() << error;
  }
  // Waits (real time, bounded) until done() holds, updating the output meanwhile.
  template <class F> bool waitFor(F done) {
    // 400 tries with 5 ms sleeps give up after about 2 s, so a voice that never ends fails the
    // test instead of hanging it.
    for (int i = 0; i < 400; ++i) {
      output->update();
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
  }
};

TEST(SdlMixer, VoicesRenderOnTheAudioThreadAndAreLetGoWhenTheyEndOrStop) {
  DummyAudio audio;
  ASSERT_TRUE(audio.output);
  auto& out = *audio.output;
  EXPECT_EQ(out.sampleRate(), 48000);
  const auto tick = out.addClip(engine::synthesise({Voice::Tick, 2500, 0.03f, 1}, 48000));
  const auto hum = out.addClip(engine::synthesise({Voice::Engine, 90, 1, 1}, 48000));

  const auto once = out.start(tick, false, 1, 1);
  ASSERT_NE(once, 0u);
  EXPECT_EQ(out.voicesHeld(), 1);
  // A 30 ms clip ends by itself and its channel is freed.
  EXPECT_TRUE(audio.waitFor([&] { return out.voicesHeld() == 0; }));

  const auto loop = out.start(hum, true, 0.5f, 2.0f);
  ASSERT_NE(loop, 0u);
  // 57600 frames is 1.2 s of sound, more than the 1 s clip holds even before the doubled pitch
  // shortens it.
  EXPECT_TRUE(audio.waitFor([&] { return out.framesRendered(loop) > 48000 * 1.2; }))
      << "a looping voice keeps going past the end of its clip";
  out.setSuspended(true);
  // Gives a buffer that is already being rendered time to finish, so that the count read next
  // should stand still.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  const auto paused = out.framesRendered(loop);
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_EQ(out.framesRendered(loop), paused);
  out.setSuspended(false);
  out.stop(loop);
  EXPECT_TRUE(audio.waitFor([&] { return out.voicesHeld() == 0; }));
  out.stop(loop); // already gone: ignored
}

TEST(SdlMixer, AVoiceKeepsPlayingItsClipWhileMoreClipsAreAdded) {
  // Cues are synthesised when first played, so clips are added while others play: a clip
  // that moved under its playing voice was read freed on the audio thread (a crash).
  DummyAudio audio;
  ASSERT_TRUE(audio.output);
  auto& out = *audio.output;
  const auto hum = out.addClip(engine::synthesise({Voice::Engine, 90, 1, 1}, 48000));
  const auto loop = out.start(hum, true, 0.5f, 1.0f);
  ASSERT_NE(loop, 0u);
  for (int i = 0; i < 64; ++i) {
    out.addClip(engine::synthesise({Voice::Tick, 2500, 0.01f, 1}, 48000));
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  const auto before = out.framesRendered(loop);
  // Counted from after the last clip was added: another 4800 frames, 0.1 s, show that the voice
  // outlived all the additions.
  EXPECT_TRUE(audio.waitFor([&] { return out.framesRendered(loop) > before + 4800; }));
  EXPECT_EQ(out.voicesHeld(), 1);
}

TEST(SdlMixer, EveryChannelCanBeTakenAndTheNextStartIsRefused) {
  DummyAudio audio;
  ASSERT_TRUE(audio.output);
  auto& out = *audio.output;
  const auto hum = out.addClip(engine::synthesise({Voice::Engine, 90, 1, 1}, 48000));
  // The voices loop so that none ends and frees its channel while the others are being started.
  for (int i = 0; i < engine::SdlMixer::kChannels; ++i)
    ASSERT_NE(out.start(hum, true, 0.1f, 1), 0u);
  EXPECT_EQ(out.start(hum, true, 0.1f, 1), 0u);
  EXPECT_EQ(out.start(99, false, 1, 1), 0u); // no such clip
}

} // namespace

namespace {

// Three cases: "relay" gives only a voice and takes that voice's pitch and length, "low" gives its
// own pitch and volume but takes the engine's length of 1 s, and "plain" gives no voice and
// becomes a sine of 0.3 s.
TEST(SoundAssets, AToneNamesItsVoiceAndTakesTheVoicesPitchAndLengthWhereItGivesNone) {
  test::TempAssets assets;
  assets.scene(R"({
    "assets": {"sounds": {"relay": {"tone": {"voice": "tick"}},
                          "low": {"tone": {"voice": "engine", "hz": 60, "volume": 0.5}},
                          "plain": {"tone": {"hz": 300}}}},
    "objects": [{"name": "A", "components": [{"type": "Sound", "clip": "relay"}]},
                {"name": "B", "components": [{"type": "Sound", "clip": "low", "pitch": 1.5}]},
                {"name": "C", "components": [{"type": "Sound", "clip": "plain"}]}]})");
  test::FileRuntime t;
  ASSERT_TRUE(t.begin(assets.dir()));
  auto source = [&](const char* path) {
    // The cast is to a reference, so a clip of another type throws and fails the test.
    return dynamic_cast<const engine::SoundAsset&>(*t.find(path).get<Sound>()->clip).source();
  };
  EXPECT_EQ(source("A").voice, Voice::Tick);
  EXPECT_FLOAT_EQ(source("A").hz, 2500);
  EXPECT_FLOAT_EQ(source("A").seconds, 0.03f);
  EXPECT_FLOAT_EQ(source("B").hz, 60);
  EXPECT_FLOAT_EQ(source("B").seconds, 1);
  EXPECT_FLOAT_EQ(source("B").volume, 0.5f);
  // The pitch belongs to the Sound component, while the 0.5 volume above belongs to the tone in
  // the asset; the two are read from separate places.
  EXPECT_FLOAT_EQ(t.find("B").get<Sound>()->pitch, 1.5f);
  EXPECT_EQ(source("C").voice, Voice::Sine);
  EXPECT_FLOAT_EQ(source("C").seconds, 0.3f);
}

TEST(SoundAssets, AnUnknownVoiceIsALoadErrorThatListsTheVoices) {
  test::TempAssets assets;
  assets.scene(R"({"assets": {"sounds": {"x": {"tone": {"voice": "kazoo"}}}}, "objects": []})");
  test::FileRuntime t;
  const std::string error = t.buildErrors(assets.dir());
  // The message must give the path to the wrong value within the scene data, and below, one of the
  // valid names in quotes.
  EXPECT_NE(error.find("sounds.x.tone.voice"), std::string::npos) << error;
  EXPECT_NE(error.find("\"moo\""), std::string::npos) << error;
}

} // namespace
