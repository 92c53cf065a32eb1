/*
 * Finds a voice by its name and gives each voice its default pitch and length.
 */
#include "engine/scenes/VoiceNames.h"

namespace engine {

std::optional<Voice> voiceNamed(std::string_view name) {
  // The index becomes the enum value, so kVoiceNames and Voice must keep the same order. Names
  // match exactly, case included.
  for (std::size_t i = 0; i < kVoiceNames.size(); ++i)
    if (kVoiceNames[i] == name) return static_cast<Voice>(i);
  return std::nullopt;
}

VoiceDefaults voiceDefaults(Voice voice) {
  switch (voice) {
  case Voice::Sine:
    return {440.0f, 0.3f};
  case Voice::Engine:
    return {90.0f, 1.0f};
  case Voice::Horn:
    return {400.0f, 0.5f};
  case Voice::Door:
    return {110.0f, 0.6f};
  case Voice::Tick:
    return {2500.0f, 0.03f};
  case Voice::Click:
    return {1500.0f, 0.05f};
  case Voice::Beep:
    return {880.0f, 0.15f};
  case Voice::Train:
    return {180.0f, 6.0f};
  case Voice::Moo:
    return {120.0f, 1.4f};
  case Voice::Bleat:
    return {320.0f, 0.8f};
  }
  // Reached only by a value outside the enum, which gets the numbers of Sine.
  return {440.0f, 0.3f};
}

} // namespace engine
