#include "engine/vehicles/VehicleRig.h"

#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/vehicles/WheelRaycaster.h"

#include "platform/Physics.h"
#include "platform/SceneObject.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr float kGravity = 9.81f;
constexpr float kKmh = 3.6f;
// The body's own friction against what it touches (Bullet multiplies the two sides'): a
// bodywork that brushes a wall or a pole slides along it, as painted metal does, instead of
// gripping it like a tyre.
constexpr float kBodyFriction = 0.1f;
// Bodywork is rounded at its corners: a corner that clips a pole or a house's corner glances
// off it.
constexpr float kCornerRadius = 0.35f;
} // namespace

// Bullet calls the raycast vehicle from inside its step; this wrapper keeps it from acting on a
// body that is out of the world, asleep or kinematic (it has no mass then).
class VehicleRig::Action final : public btActionInterface {
public:
  explicit Action(VehicleRig& rig) : rig_(rig) {}
  void updateAction(btCollisionWorld*, btScalar step) override {
    const PhysicsBody& body = rig_.body_;
    if (!body.inWorld() || body.kinematic() || !body.bullet().isActive()) return;
    rig_.vehicle_->updateVehicle(step);
  }
  void debugDraw(btIDebugDraw*) override {}

private:
  VehicleRig& rig_;
};

VehicleRig::VehicleRig(PhysicsBody& body, btDynamicsWorld& world, VehicleSetup setup)
    : body_(body), world_(world), setup_(std::move(setup)),
      raycaster_(std::make_unique<WheelRaycaster>(world, body.bullet())),
      action_(std::make_unique<Action>(*this)) {
  const float wheels = static_cast<float>(std::max<std::size_t>(setup_.wheels.size(), 1));
  // Bullet's suspension rates are per kilogram of the whole vehicle; critical damping of the
  // body bouncing on all its wheels is 2 sqrt(stiffness / wheels) per wheel.
  const float critical = 2.0f * std::sqrt(setup_.stiffness / wheels);
  btRaycastVehicle::btVehicleTuning tuning;
  tuning.m_suspensionStiffness = setup_.stiffness;
  tuning.m_suspensionCompression = setup_.damping * critical;
  tuning.m_suspensionDamping = setup_.damping * critical;
  tuning.m_maxSuspensionTravelCm = setup_.travel * 100.0f;
  tuning.m_frictionSlip = setup_.grip;
  // Only a cap against spikes: ten times a wheel's share of the weight.
  tuning.m_maxSuspensionForce = 10.0f * body.component().mass * kGravity / wheels;
  body.bullet().setFriction(kBodyFriction);
  body.roundCorners(kCornerRadius);
  body.bullet().setRollingFriction(0.0f);
  // Only touching contacts push: one a little ahead (the next box of a row of houses, a
  // kerb's edge) would stop the body before it gets there.
  body.bullet().setContactProcessingThreshold(0.0f);
  vehicle_ = std::make_unique<btRaycastVehicle>(tuning, &body.bullet(), raycaster_.get());
  // Right, up, forward: the vehicle faces +z with +y up, so its right is -x.
  vehicle_->setCoordinateSystem(0, 1, 2);
  for (const WheelMount& mount : setup_.wheels) {
    btWheelInfo& wheel =
        vehicle_->addWheel(toBullet(mount.position), btVector3(0, -1, 0), btVector3(-1, 0, 0),
                           setup_.restLength, setup_.wheelRadius, tuning, mount.steered);
    wheel.m_rollInfluence = setup_.rollInfluence;
    if (mount.driven) ++drivenWheels_;
    if (!mount.steered) ++freeWheels_;
  }
  world_.addAction(action_.get());
}

VehicleRig::~VehicleRig() {
  world_.removeAction(action_.get());
}

SceneObject& VehicleRig::object() const noexcept {
  return body_.object();
}

Vec3 VehicleRig::forward() const {
  return object().rotation() * Vec3(0.0f, 0.0f, 1.0f);
}

float VehicleRig::forwardSpeed() const {
  return glm::dot(body_.component().velocity(), forward());
}

int VehicleRig::wheelsOnGround() const {
  int n = 0;
  for (int i = 0; i < vehicle_->getNumWheels(); ++i)
    if (vehicle_->getWheelInfo(i).m_raycastInfo.m_isInContact) ++n;
  return n;
}

VehicleRig::WheelPose VehicleRig::wheel(int index) const {
  if (index < 0 || index >= vehicle_->getNumWheels()) return {};
  const btWheelInfo& w = vehicle_->getWheelInfo(index);
  return {static_cast<float>(w.m_steering), static_cast<float>(w.m_rotation),
          static_cast<float>(w.m_raycastInfo.m_suspensionLength)};
}

void VehicleRig::apply(const DriveCommand& command, float step) {
  pulling_ = command.engineForce != 0.0f;
  const auto count = static_cast<float>(std::max(vehicle_->getNumWheels(), 1));
  for (int i = 0; i < vehicle_->getNumWheels(); ++i) {
    const WheelMount& mount = setup_.wheels[static_cast<std::size_t>(i)];
    float brake = command.brakeForce / count;
    if (!mount.steered && freeWheels_ > 0)
      brake += command.handbrakeForce / static_cast<float>(freeWheels_);
    const float pull = mount.driven && drivenWheels_ > 0
                           ? command.engineForce / static_cast<float>(drivenWheels_)
                           : 0.0f;
    vehicle_->applyEngineForce(pull, i);
    // Bullet's brake is the most impulse a wheel may take out in one step.
    vehicle_->setBrake(brake * step, i);
    vehicle_->setSteeringValue(mount.steered ? command.steering : 0.0f, i);
  }
}

void VehicleRig::resist() {
  if (!body_.inWorld() || body_.kinematic()) return;
  if (setup_.dragArea <= 0.0f && setup_.rollingResistance <= 0.0f) return;
  constexpr float kAirDensity = 1.225f;
  const float v = forwardSpeed();
  // Rolling resistance fades in over the first half metre per second, so a vehicle at rest
  // is not pushed back and forth.
  const float rolling = setup_.rollingResistance * body_.component().mass * kGravity *
                        std::clamp(v / 0.5f, -1.0f, 1.0f);
  const float air = 0.5f * kAirDensity * setup_.dragArea * v * std::abs(v);
  body_.bullet().applyCentralForce(toBullet(forward() * -(rolling + air)));
}

void VehicleRig::drive(const HeldControls& held, Gear gear, float step) {
  const DriveCommand command = control_.drive(held, gear, forwardSpeed() * kKmh, setup_, step);
  // More than the coasting drag: the driver's foot (or the handbrake) is on the brakes.
  braking_ = command.handbrakeForce > 0.0f ||
             command.brakeForce > 1.5f * VehicleControl::kCoastShare * setup_.brakeForce;
  apply(command, step);
  resist();
  const bool touched = held.throttle || held.brake || held.left || held.right || held.handbrake ||
                       held.steering != 0.0f;
  if (touched && body_.inWorld() && !body_.kinematic()) body_.bullet().activate(true);
}

void VehicleRig::park(float step) {
  braking_ = false;
  apply(control_.park(setup_, step), step);
  resist();
}

} // namespace engine
