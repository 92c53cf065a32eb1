#pragma once
// The voices scene data names for its tones ({"tone": "horn"}), and what a tone of each leaves
// to the voice; the audio makes their samples (audio/Voices.h).

#include <array>
#include <optional>
#include <string_view>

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

} // namespace engine
