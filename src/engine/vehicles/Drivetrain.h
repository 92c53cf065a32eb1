#pragma once
// An engine with a torque curve behind a torque converter and an automatic gearbox: what pulls
// a vehicle along, one physics step at a time. Given the throttle, the gear lever and the road
// speed it picks the gear (up at shiftUpRpm, down at shiftDownRpm, no pull while a shift takes
// shiftTime), finds the engine's revs and torque, and returns the force at the driven wheels.
// No physics here: VehicleControl turns the force into the wheels' command.

#include <utility>
#include <vector>

namespace engine {

struct DrivetrainSetup {
  // Engine torque (N m) by revs (rpm), rising revs; between points it is interpolated, past
  // the last point (the governor's cut) there is none.
  std::vector<std::pair<float, float>> torque;
  // Forward gear ratios, lowest first, and the reverse gear's.
  std::vector<float> gears;
  float reverseRatio = 4.0f;
  float finalDrive = 5.0f;
  // Share of the engine's torque that reaches the wheels.
  float efficiency = 0.88f;
  float idleRpm = 600.0f;
  float shiftUpRpm = 1900.0f;
  float shiftDownRpm = 1000.0f;
  float shiftTime = 0.6f;
  // The torque converter multiplies the torque by up to this much when the wheels turn
  // slowly (a stall), falling to 1 as the turbine reaches stallRpm.
  float converterGain = 1.8f;
  float stallRpm = 1300.0f;
  float wheelRadius = 0.5f;
};

class Drivetrain {
public:
  // direction: +1 drive, -1 reverse, 0 neutral; speed in m/s along the vehicle (negative
  // rolling back). Returns the pull of the driven wheels together, in newtons, along the
  // vehicle's forward axis (negative in reverse).
  float pull(const DrivetrainSetup& setup, bool throttle, int direction, float speed, float step);

  // The gear engaged: 1 for the lowest forward gear, -1 reverse, 0 neutral.
  int gear() const noexcept { return gear_; }
  float rpm() const noexcept { return rpm_; }
  bool shifting() const noexcept { return shiftLeft_ > 0.0f; }

  static float torqueAt(const DrivetrainSetup& setup, float rpm);

private:
  float turbineRpm(const DrivetrainSetup& setup, float ratio, float speed) const;
  void chooseGear(const DrivetrainSetup& setup, float speed);

  int gear_ = 1;
  int target_ = 1;
  float shiftLeft_ = 0.0f;
  float rpm_ = 0.0f;
};

} // namespace engine
