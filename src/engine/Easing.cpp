/*
 * Turns the progress of a tween into an eased fraction, one closed formula per curve. Each curve
 * runs from 0 to 1, but the back curves leave that range on the way.
 */
#include "platform/Tweens.h"

#include <algorithm>
#include <cmath>
#include <numbers>

// The classic easing curves (Robert Penner's equations).
double eased(Ease ease, double t) {
  t = std::clamp(t, 0.0, 1.0);
  constexpr double back = 1.70158;
  switch (ease) {
  case Ease::Linear:
    return t;
  case Ease::InQuad:
    return t * t;
  case Ease::Default:
  case Ease::OutQuad:
    return 1.0 - (1.0 - t) * (1.0 - t);
  case Ease::InOutQuad:
    // The halves meet at 0.5; t = 0.75 gives 1 - 0.25 / 2 = 0.875.
    return t < 0.5 ? 2.0 * t * t : 1.0 - std::pow(-2.0 * t + 2.0, 2.0) / 2.0;
  case Ease::OutBack: {
    const double c3 = back + 1.0;
    // Overshoots before settling: t = 0.5 gives about 1.088.
    return 1.0 + c3 * std::pow(t - 1.0, 3.0) + back * std::pow(t - 1.0, 2.0);
  }
  case Ease::InOutBack: {
    const double c2 = back * 1.525;
    return t < 0.5
               ? (std::pow(2.0 * t, 2.0) * ((c2 + 1.0) * 2.0 * t - c2)) / 2.0
               : (std::pow(2.0 * t - 2.0, 2.0) * ((c2 + 1.0) * (t * 2.0 - 2.0) + c2) + 2.0) / 2.0;
  }
  case Ease::InOutSine:
    return -(std::cos(std::numbers::pi * t) - 1.0) / 2.0;
  }
  return t;
}
