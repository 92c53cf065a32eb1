#pragma once
// The Intelligent Driver Model: a driver's acceleration from its own speed, the speed it wants,
// and the gap to what is ahead and how fast it closes on it. It keeps a safe time gap, brakes
// comfortably when it can and harder only when it must, and comes to rest a jam gap short of a
// standing leader (or a stop line). Speeds in m/s, distances in metres.

#include <limits>

namespace engine {

struct CarFollowing {
  float maxAcceleration = 1.5f; // a
  float comfortBraking = 2.0f;  // b
  float hardestBraking = 8.0f;  // the deceleration it never exceeds
  float timeGap = 1.5f;         // T: seconds behind the leader at speed
  float jamGap = 2.0f;          // s0: metres left to a standing leader
  float exponent = 4.0f;        // delta

  static constexpr float kOpenRoad = std::numeric_limits<float>::infinity();

  // Acceleration (negative: braking); gap is bumper to bumper, closing is own speed minus the
  // leader's. With nothing ahead, gap is kOpenRoad.
  float acceleration(float speed, float desiredSpeed, float gap, float closing) const;
  // Whether a stop `distance` ahead can still be made without braking harder than allowed.
  bool canStopWithin(float speed, float distance) const;
};

} // namespace engine
