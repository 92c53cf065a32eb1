/*
 * Turns throttle, direction and road speed into a signed driving force through an automatic
 * gearbox and a torque converter. Each call to pull picks the gear, derives the turbine's revs
 * from the wheels, then the engine's revs, and finally the force. A shift spans several calls:
 * chooseGear sets the target and the timer, and pull counts the timer down before changing gear.
 */
#include "engine/vehicles/Drivetrain.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr float kRpmPerRadS = 60.0f / (2.0f * 3.14159265f);
} // namespace

// Interpolates linearly, so the points must be in ascending rpm. Between (1000, 100) and (2000,
// 200), 1500 rpm gives 150. Below the first point its torque holds; past the last there is none.
float Drivetrain::torqueAt(const DrivetrainSetup& setup, float rpm) {
  const auto& curve = setup.torque;
  if (curve.empty() || rpm > curve.back().first) return 0.0f;
  if (rpm <= curve.front().first) return curve.front().second;
  for (std::size_t i = 1; i < curve.size(); ++i)
    if (rpm <= curve[i].first) {
      const auto [r0, t0] = curve[i - 1];
      const auto [r1, t1] = curve[i];
      const float t = r1 > r0 ? (rpm - r0) / (r1 - r0) : 1.0f;
      return t0 + (t1 - t0) * t;
    }
  return 0.0f;
}

float Drivetrain::turbineRpm(const DrivetrainSetup& setup, float ratio, float speed) const {
  return std::abs(speed) / std::max(setup.wheelRadius, 0.05f) * ratio * setup.finalDrive *
         kRpmPerRadS;
}

void Drivetrain::chooseGear(const DrivetrainSetup& setup, float speed) {
  const int top = static_cast<int>(setup.gears.size());
  if (top == 0) return;
  gear_ = std::clamp(gear_, 1, top);
  target_ = std::clamp(target_, 1, top);
  // A running shift finishes before another is considered, so target_ can't change midway.
  if (shiftLeft_ > 0.0f) return;
  const float revs = turbineRpm(setup, setup.gears[static_cast<std::size_t>(gear_ - 1)], speed);
  if (revs > setup.shiftUpRpm && gear_ < top) {
    target_ = gear_ + 1;
    shiftLeft_ = setup.shiftTime;
  } else if (revs < setup.shiftDownRpm && gear_ > 1) {
    // Down only where the lower gear keeps the engine under its cut.
    const float lower = turbineRpm(setup, setup.gears[static_cast<std::size_t>(gear_ - 2)], speed);
    // Otherwise the lower gear could call for an upshift straight away and the box would hunt
    // between the two.
    if (lower < setup.shiftUpRpm) {
      target_ = gear_ - 1;
      shiftLeft_ = setup.shiftTime * 0.5f;
    }
  }
}

float Drivetrain::pull(const DrivetrainSetup& setup, bool throttle, int direction, float speed,
                       float step) {
  if (direction == 0 || setup.gears.empty()) {
    gear_ = direction == 0 ? 0 : 1;
    rpm_ = setup.idleRpm;
    return 0.0f;
  }
  if (direction < 0) {
    // Reverse drops any unfinished shift, which would otherwise overwrite gear_ when its timer ran
    // out.
    gear_ = -1;
    target_ = 1;
    shiftLeft_ = 0.0f;
  } else {
    if (gear_ <= 0) gear_ = target_ = 1;
    chooseGear(setup, speed);
  }
  float ratio = setup.reverseRatio;
  if (direction > 0) ratio = setup.gears[static_cast<std::size_t>(gear_ - 1)];
  const float turbine = turbineRpm(setup, ratio, speed);
  // With the throttle open the converter lets the engine run up to its stall speed while the
  // turbine is slower, and multiplies the torque by what it slips.
  const float slip = std::clamp(1.0f - turbine / std::max(setup.stallRpm, 1.0f), 0.0f, 1.0f);
  // With a stall speed of 2000 and the turbine at 500, slip is 0.75 and the open-throttle engine
  // speed is 2000 * 0.75 + 500 * 0.25 = 1625.
  const float engine =
      std::max(turbine, throttle ? setup.stallRpm * slip + turbine * (1 - slip) : setup.idleRpm);
  rpm_ = std::max(engine, setup.idleRpm);

  float force = 0.0f;
  if (shiftLeft_ > 0.0f) {
    // The shift: no pull until the next gear is in.
    shiftLeft_ -= step;
    if (shiftLeft_ <= 0.0f) {
      shiftLeft_ = 0.0f;
      gear_ = target_;
    }
  } else if (throttle) {
    // The gain fades from converterGain at standstill to 1 once the turbine reaches stall speed.
    const float gain = 1.0f + (setup.converterGain - 1.0f) * slip;
    force = torqueAt(setup, rpm_) * gain * ratio * setup.finalDrive * setup.efficiency /
            std::max(setup.wheelRadius, 0.05f);
  }
  return direction > 0 ? force : -force;
}

} // namespace engine
