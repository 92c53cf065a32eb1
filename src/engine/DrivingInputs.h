#pragma once
// The driving controls by name, so that keyboard, gamepad, touch and scenario scripts all
// reach the same place: "throttle", "brake", "left", "right", "handbrake" and "horn" are held;
// "indicator-left", "indicator-right", "hazard", "gear" and "camera" step once per press.

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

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

class DrivingInputs {
public:
  void press(DrivingInput input) {
    auto& s = state_[index(input)];
    if (!s.held) ++s.presses;
    s.held = true;
  }
  void release(DrivingInput input) { state_[index(input)].held = false; }
  bool held(DrivingInput input) const { return state_[index(input)].held; }
  // Presses since the vehicle last took them (the stepping controls act once per press).
  int takePresses(DrivingInput input) {
    auto& s = state_[index(input)];
    const int n = s.presses;
    s.presses = 0;
    return n;
  }
  void releaseAll() {
    for (auto& s : state_)
      s.held = false;
    steering_ = 0.0f;
  }
  // Analogue steering (a pad's stick, the on-screen wheel): 1 full left, -1 full right. It adds
  // to "left" and "right" held, and the sum is clamped to full lock.
  void setSteering(float amount) { steering_ = std::clamp(amount, -1.0f, 1.0f); }
  float steering() const noexcept { return steering_; }

private:
  struct State {
    bool held = false;
    int presses = 0;
  };
  static std::size_t index(DrivingInput input) { return static_cast<std::size_t>(input); }
  std::array<State, kDrivingInputNames.size()> state_{};
  float steering_ = 0.0f;
};

} // namespace engine
