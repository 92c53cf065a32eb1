#pragma once
// The game's sounds are made at start from short descriptions in scene data: a voice (what
// kind of sound), a pitch, a length and a volume. No recorded audio ships with the game.
//
// Voices that loop (the engine note, the horn held down, the train's rumble) fit a whole number
// of cycles into their length, so their loops join without a click.

#include <array>
#include <optional>
#include <string_view>
#include <vector>

namespace engine {

enum class Voice {
  Sine,   // a plain tone
  Engine, // the engine note: firing pulses with harmonics, loops
  Horn,   // a two-tone vehicle horn, loops while held
  Door,   // the pneumatic hiss and thump of a bus door
  Tick,   // the indicator relay
  Click,  // a button press
  Beep,   // the traffic light's beeps
  Train,  // a train's horn chord over the rumble and the rail joints
  Moo,    // a cow at the animal crossing
  Bleat,  // a goat at the animal crossing
};

inline constexpr std::array<std::string_view, 10> kVoiceNames{
    "sine", "engine", "horn", "door", "tick", "click", "beep", "train", "moo", "bleat"};

std::optional<Voice> voiceNamed(std::string_view name);

// What scene data leaves out of a tone takes these values, per voice.
struct VoiceDefaults {
  float hz;
  float seconds;
};
VoiceDefaults voiceDefaults(Voice voice);

// A sound ready to play: one channel of samples between -1 and 1.
struct Pcm {
  int rate = 48000;
  std::vector<float> samples;
  double seconds() const noexcept {
    return rate > 0 ? static_cast<double>(samples.size()) / rate : 0.0;
  }
};

struct ToneSpec {
  Voice voice = Voice::Sine;
  float hz = 440.0f;
  float seconds = 0.3f;
  float volume = 1.0f;
};

// The same description always gives the same samples (noise comes from a fixed seed).
Pcm synthesise(const ToneSpec& tone, int rate);

} // namespace engine
