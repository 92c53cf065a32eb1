#pragma once
// The driving controls by name, so that keyboard, gamepad, touch and scenario scripts all
// reach the same place: "throttle", "brake", "left", "right", "handbrake" and "horn" are held;
// "indicator-left", "indicator-right", "hazard", "gear" and "camera" step once per press.

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

enum class DrivingInput {
  Throttle,
  Brake,
  Left,
  Right,
  Handbrake,
  Horn,
  IndicatorLeft,
  IndicatorRight,
  Hazard,
  Gear,
  Camera,
};

inline constexpr std::array<std::string_view, 11> kDrivingInputNames{
    "throttle",       "brake",           "left",   "right", "handbrake", "horn",
    "indicator-left", "indicator-right", "hazard", "gear",  "camera"};

inline std::optional<DrivingInput> drivingInputNamed(std::string_view name) {
  for (std::size_t i = 0; i < kDrivingInputNames.size(); ++i)
    if (kDrivingInputNames[i] == name) return static_cast<DrivingInput>(i);
  return std::nullopt;
}

// An input is held while any of its sources holds it: a key, a pad button, a finger on an
// on-screen pedal each name themselves by a number of their own choosing, so letting go of one
// of two keys that hold the throttle keeps it on. Scripts and the autopilot press and release
// inputs directly (each input is then a source of its own).
class DrivingInputs {
public:
  void hold(std::uint64_t source, DrivingInput input) {
    for (const auto& h : holds_)
      if (h.source == source && h.input == input) return;
    holds_.push_back({source, input});
    auto& s = state_[index(input)];
    if (s.holders++ == 0) ++s.presses;
  }
  // Lets go of what the source holds (every input of it, or the one given).
  void letGo(std::uint64_t source) {
    dropIf([&](const Hold& h) { return h.source == source; });
  }
  void letGo(std::uint64_t source, DrivingInput input) {
    dropIf([&](const Hold& h) { return h.source == source && h.input == input; });
  }
  void press(DrivingInput input) { hold(kDirect | index(input), input); }
  void release(DrivingInput input) { letGo(kDirect | index(input), input); }
  bool held(DrivingInput input) const { return state_[index(input)].holders > 0; }
  // Presses since the vehicle last took them (the stepping controls act once per press).
  int takePresses(DrivingInput input) {
    auto& s = state_[index(input)];
    const int n = s.presses;
    s.presses = 0;
    return n;
  }
  void releaseAll() {
    dropIf([](const Hold&) { return true; });
    steering_.clear();
  }
  // Analogue steering by its sources (a pad's stick, the on-screen wheel): 1 full left, -1 full
  // right. The sources add up, with "left" and "right" held, clamped to full lock.
  void setSteering(std::uint64_t source, float amount) {
    amount = std::clamp(amount, -1.0f, 1.0f);
    for (auto& s : steering_)
      if (s.first == source) {
        s.second = amount;
        return;
      }
    steering_.emplace_back(source, amount);
  }
  void setSteering(float amount) { setSteering(kDirect, amount); }
  float steering() const noexcept {
    float sum = 0.0f;
    for (const auto& s : steering_)
      sum += s.second;
    return std::clamp(sum, -1.0f, 1.0f);
  }

private:
  // The sources of direct presses.
  static constexpr std::uint64_t kDirect = std::uint64_t(1) << 63;
  struct Hold {
    std::uint64_t source;
    DrivingInput input;
  };
  struct State {
    int holders = 0;
    int presses = 0;
  };
  template <class Pred> void dropIf(Pred pred) {
    for (auto it = holds_.begin(); it != holds_.end();) {
      if (pred(*it)) {
        --state_[index(it->input)].holders;
        it = holds_.erase(it);
      } else {
        ++it;
      }
    }
  }
  static std::size_t index(DrivingInput input) { return static_cast<std::size_t>(input); }
  std::array<State, kDrivingInputNames.size()> state_{};
  std::vector<Hold> holds_;
  std::vector<std::pair<std::uint64_t, float>> steering_;
};

} // namespace engine
