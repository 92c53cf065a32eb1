#include "engine/vehicles/VehicleControl.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// The engine's pull fades out over the last few km/h below a speed limit, so the vehicle
// settles on the limit instead of overshooting it.
float pullShare(float speedInGear, float limit) {
  const float band = std::max(2.0f, 0.04f * limit);
  return std::clamp((limit - speedInGear) / band, 0.0f, 1.0f);
}
} // namespace

float VehicleControl::lockAt(float speed, const VehicleSetup& setup) {
  return setup.steeringAngle / (1.0f + std::abs(speed) / 80.0f);
}

float VehicleControl::digitalLockAt(float speed, const VehicleSetup& setup) {
  // A steady circle at v with the wheels at angle a has radius wheelbase / tan(a), so the
  // sideways acceleration v^2 tan(a) / wheelbase.
  const float v = std::abs(speed) / 3.6f;
  const float keeping = std::atan(setup.steerLateral * setup.wheelbase / std::max(v * v, 1e-3f));
  return std::min(lockAt(speed, setup), keeping);
}

float VehicleControl::digitalRate(float speed, const VehicleSetup& setup) {
  return digitalLockAt(speed, setup) / setup.steerInTime;
}

void VehicleControl::steerTowards(float target, float rate, float step) {
  steering_ += std::clamp(target - steering_, -rate * step, rate * step);
}

DriveCommand VehicleControl::drive(const HeldControls& held, Gear gear, float forwardSpeed,
                                   const VehicleSetup& setup, float step) {
  DriveCommand command;
  const float direction = gear == Gear::Drive ? 1.0f : gear == Gear::Reverse ? -1.0f : 0.0f;
  // The brake wins over the throttle.
  const bool pulling = held.throttle && !held.brake && direction != 0.0f;
  const float limit = direction > 0.0f ? setup.topSpeed : setup.reverseSpeed;
  if (setup.hasDrivetrain) {
    // The gearbox follows the road speed whether or not the engine pulls.
    const float pull = drivetrain_.pull(setup.drivetrain, pulling, static_cast<int>(direction),
                                        forwardSpeed / 3.6f, step);
    if (pulling) command.engineForce = pull * pullShare(direction * forwardSpeed, limit);
  } else if (pulling) {
    command.engineForce =
        direction * setup.engineForce * pullShare(direction * forwardSpeed, limit);
  }
  if (held.brake)
    command.brakeForce = setup.brakeForce;
  else if (!held.throttle)
    command.brakeForce = setup.brakeForce * kCoastShare;
  if (held.handbrake) command.handbrakeForce = setup.brakeForce;

  const float keys = (held.left ? 1.0f : 0.0f) - (held.right ? 1.0f : 0.0f);
  if (keys != 0.0f)
    digital_ = true;
  else if (held.steering != 0.0f)
    digital_ = false;
  const float analogueRate = setup.steeringAngle / kSteeringTime;
  if (digital_) {
    const float lock = digitalLockAt(forwardSpeed, setup);
    const float turn = std::clamp(keys + held.steering, -1.0f, 1.0f);
    // Turning in, at the pace of the speed's largest angle; back towards centre (or across
    // it) at the return pace.
    const bool turningIn =
        turn != 0.0f && (steering_ == 0.0f || (turn > 0.0f) == (steering_ > 0.0f));
    const float rate = turningIn ? lock / setup.steerInTime : lock / setup.steerOutTime;
    steerTowards(turn * lock, rate, step);
    steering_ = std::clamp(steering_, -lock, lock);
  } else {
    const float lock = lockAt(forwardSpeed, setup);
    steerTowards(held.steering * lock, analogueRate, step);
    steering_ = std::clamp(steering_, -lock, lock);
  }
  command.steering = steering_;
  return command;
}

DriveCommand VehicleControl::park(const VehicleSetup& setup, float step) {
  DriveCommand command;
  command.brakeForce = setup.brakeForce;
  steerTowards(0.0f, setup.steeringAngle / kSteeringTime, step);
  command.steering = steering_;
  return command;
}

} // namespace engine
