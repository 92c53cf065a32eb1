#pragma once
// The dashboard's speedometer, read from the driven vehicle each frame. Engine-only.
//
// SpeedNeedle: its object (a picture of a needle pointing straight up from the dial's middle)
// is turned about its pivot so that it points at the driven vehicle's speed on a dial whose
// scale runs clockwise from 0 to topSpeed over `sweep` degrees, centred on straight up; at 0
// with no vehicle driven. GearLetter: its object's Text shows the gear the dashboard's gear
// control is in ("D", "N" or "R"), empty without one.

#include "platform/Component.h"

namespace engine {

class SpeedNeedle final : public Component {
public:
  float topSpeed = 120.0f; // km/h at the end of the scale
  float sweep = 240.0f;    // degrees from 0 to topSpeed
  // Degrees clockwise from straight up for this speed, held at the scale's ends.
  float angleFor(float kmh) const noexcept;
};

class GearLetter final : public Component {};

} // namespace engine
