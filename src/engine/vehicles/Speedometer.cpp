/*
 * Turns a speed into the needle's angle.
 */
#include "engine/vehicles/Speedometer.h"

#include <algorithm>

namespace engine {

float SpeedNeedle::angleFor(float kmh) const noexcept {
  const float share = topSpeed > 0.0f ? std::clamp(kmh / topSpeed, 0.0f, 1.0f) : 0.0f;
  // By default 30 km/h gives 240 * (0.25 - 0.5) = -60 degrees.
  return sweep * (share - 0.5f);
}

} // namespace engine
