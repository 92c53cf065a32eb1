// Steering by speed: left and right turn the wheels in over steerInTime to an angle that falls
// with speed (full lock at walking pace) and back to centre over steerOutTime; the analogue
// amount (a pad's stick, the on-screen wheel) keeps the full lock eased at speed and its own
// pace.

#include "engine/vehicles/VehicleControl.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using engine::HeldControls;
using engine::VehicleControl;

constexpr float kStep = 1.0f / 60.0f;

engine::VehicleSetup cityBus() {
  engine::VehicleSetup s;
  s.topSpeed = 80.0f;
  s.reverseSpeed = 15.0f;
  s.engineForce = 20000.0f;
  s.brakeForce = 80000.0f;
  s.steeringAngle = glm::radians(50.0f);
  s.steerInTime = 0.8f;
  s.steerOutTime = 0.4f;
  s.steerLateral = 3.5f;
  s.wheelbase = 5.9f;
  return s;
}

// The wheel's angle after holding `held` for `seconds` at a steady `kmh`.
float after(VehicleControl& control, const HeldControls& held, float kmh, float seconds) {
  const engine::VehicleSetup setup = cityBus();
  float angle = 0.0f;
  for (int i = 0; i < static_cast<int>(std::lround(seconds / kStep)); ++i)
    angle = control.drive(held, Gear::Drive, kmh, setup, kStep).steering;
  return angle;
}

TEST(Steering, KeysTurnInOverTheirTimeToTheAngleTheSpeedAllows) {
  const engine::VehicleSetup setup = cityBus();
  struct Case {
    float kmh;
  };
  for (const Case c : {Case{5.0f}, Case{20.0f}, Case{45.0f}, Case{70.0f}}) {
    const float lock = VehicleControl::digitalLockAt(c.kmh, setup);
    VehicleControl control;
    HeldControls left;
    left.left = true;
    // Half way in at half the time, all the way at the time, and no further.
    EXPECT_NEAR(after(control, left, c.kmh, 0.4f), 0.5f * lock, 0.02f * lock) << c.kmh;
    EXPECT_NEAR(after(control, left, c.kmh, 0.4f), lock, 1e-4f) << c.kmh;
    EXPECT_NEAR(after(control, left, c.kmh, 1.0f), lock, 1e-4f) << c.kmh;
    // Let go: back to centre over steerOutTime.
    EXPECT_NEAR(after(control, HeldControls{}, c.kmh, 0.2f), 0.5f * lock, 0.02f * lock) << c.kmh;
    EXPECT_NEAR(after(control, HeldControls{}, c.kmh, 0.2f), 0.0f, 1e-4f) << c.kmh;
    // The held circle keeps to steerLateral, or is full lock (eased at speed) when slower.
    const float v = c.kmh / 3.6f;
    EXPECT_LE(v * v * std::tan(lock) / setup.wheelbase, setup.steerLateral + 1e-3f) << c.kmh;
  }
  // Full lock at walking pace: the turning circle stays.
  EXPECT_NEAR(VehicleControl::digitalLockAt(5.0f, setup), VehicleControl::lockAt(5.0f, setup),
              1e-6f);
  EXPECT_LT(VehicleControl::digitalLockAt(45.0f, setup), glm::radians(10.0f));
}

TEST(Steering, TheStickAndTheWheelStayAnalogue) {
  const engine::VehicleSetup setup = cityBus();
  VehicleControl control;
  HeldControls stick;
  stick.steering = -0.5f;
  // Half right at 45 km/h: half the eased full lock, reached at the analogue pace.
  const float half = 0.5f * VehicleControl::lockAt(45.0f, setup);
  EXPECT_NEAR(after(control, stick, 45.0f, 1.0f), -half, 1e-4f);
  EXPECT_GT(half, VehicleControl::digitalLockAt(45.0f, setup));
  // Let go, it comes back at the analogue pace (full lock in kSteeringTime).
  const float back = setup.steeringAngle / VehicleControl::kSteeringTime * 0.1f;
  EXPECT_NEAR(after(control, HeldControls{}, 45.0f, 0.1f), -half + back, 1e-3f);
}

} // namespace
