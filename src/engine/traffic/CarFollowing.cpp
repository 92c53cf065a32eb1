#include "engine/traffic/CarFollowing.h"

#include <algorithm>
#include <cmath>

namespace engine {

float CarFollowing::acceleration(float speed, float desiredSpeed, float gap, float closing) const {
  const float free =
      desiredSpeed > 0.0f ? 1.0f - std::pow(std::max(speed, 0.0f) / desiredSpeed, exponent) : -1.0f;
  float interaction = 0.0f;
  if (std::isfinite(gap)) {
    const float wanted =
        jamGap +
        std::max(0.0f, speed * timeGap +
                           speed * closing / (2.0f * std::sqrt(maxAcceleration * comfortBraking)));
    // A gap at or under nothing counts as a hair's breadth: the driver stands on the brake.
    const float s = std::max(gap, 0.01f);
    interaction = (wanted / s) * (wanted / s);
  }
  return std::max(maxAcceleration * (free - interaction), -hardestBraking);
}

bool CarFollowing::canStopWithin(float speed, float distance) const {
  return distance > 0.0f && speed * speed <= 2.0f * hardestBraking * distance;
}

} // namespace engine
