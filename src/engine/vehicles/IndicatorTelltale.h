#pragma once
// A dashboard telltale of the driven vehicle's indicators: its object shows while that
// vehicle's lamps on its side are lit (left: the left lamps, by the left indicator or the
// hazard lights; right likewise; hazard: both, by the hazard lights alone) and hides while they
// are dark, so it blinks with them and with the relay's tick. Engine-only.

#include "platform/Component.h"
#include "platform/VehicleKit.h"

namespace engine {

class IndicatorTelltale final : public Component {
public:
  Indicator side = Indicator::Left;
};

} // namespace engine
