/*
 * Shows a vehicle's state through its lamps, dashboard, sounds, drawn parts and chase camera. What
 * must last from one frame to the next (blink phase, horn and engine flags, lean, door opening) is
 * kept in the VehicleEntry. showLamps stores the blink phase that showTelltales reads, so it has
 * to run first for the dashboard to blink in step with the lamps.
 */
#include "engine/vehicles/VehicleFeedback.h"

#include "engine/vehicles/IndicatorTelltale.h"
#include "engine/vehicles/RigStepping.h"
#include "engine/vehicles/SceneVehicles.h"
#include "engine/vehicles/Speedometer.h"

#include "platform/Animator.h"
#include "platform/SceneObject.h"
#include "platform/Sound.h"
#include "platform/VehicleKit.h"
#include "platform/Widgets.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
void showOnly(const std::vector<SceneObject*>& lamps, bool lit) {
  for (SceneObject* lamp : lamps)
    if (!lamp->removed() && lamp->activeSelf() != lit) lamp->setActive(lit);
}
} // namespace

// The phase comes from the time alone, so vehicles given the same time blink together. At 1.5 Hz,
// time 0.2 gives phase 0.3, lit; time 0.4 gives 0.6, dark. Switching the indicator off in the lit
// half also counts as a change.
bool showLamps(VehicleEntry& entry, double time) {
  const Indicator indicator = entry.vehicle->indicator;
  const bool lit = indicator != Indicator::Off && std::fmod(time * kBlinkHz, 1.0) < 0.5;
  const bool hazard = indicator == Indicator::Hazard;
  showOnly(entry.setup.leftLamps, lit && (hazard || indicator == Indicator::Left));
  showOnly(entry.setup.rightLamps, lit && (hazard || indicator == Indicator::Right));
  showOnly(entry.setup.brakeLamps, entry.rig && entry.rig->braking());
  const bool changed = lit != entry.lampsLit;
  entry.lampsLit = lit;
  return changed;
}

void showTelltales(SceneVehicles& v, const VehicleEntry* driven) {
  const Indicator indicator = driven ? driven->vehicle->indicator : Indicator::Off;
  const bool lit = driven && driven->lampsLit && indicator != Indicator::Off;
  for (IndicatorTelltale* telltale : v.telltales) {
    if (telltale->removed()) continue;
    // A side's telltale also lights with the hazards, while the hazard telltale stays dark for a
    // plain left or right.
    const bool side = telltale->side == Indicator::Hazard
                          ? indicator == Indicator::Hazard
                          : indicator == telltale->side || indicator == Indicator::Hazard;
    SceneObject& object = telltale->object();
    if (object.activeSelf() != (lit && side)) object.setActive(lit && side);
  }
}

void showSpeedometers(SceneVehicles& v, const VehicleEntry* driven) {
  const float kmh = driven ? driven->vehicle->speed() : 0.0f;
  for (SpeedNeedle* needle : v.needles) {
    if (needle->removed()) continue;
    SceneObject& object = needle->object();
    const Quat turned = rotationFromDegrees({0.0f, 0.0f, needle->angleFor(kmh)});
    if (object.localRotation() != turned) object.setLocalRotation(turned);
  }
  if (v.gearLetters.empty()) return;
  const GearControl* gear = v.gearControl();
  const char* letter = !gear                             ? ""
                       : gear->position == Gear::Drive   ? "D"
                       : gear->position == Gear::Reverse ? "R"
                                                         : "N";
  for (GearLetter* readout : v.gearLetters) {
    if (readout->removed()) continue;
    if (Text* text = readout->object().get<Text>(); text && text->text() != letter)
      text->setText(letter);
  }
}

void playSounds(VehicleEntry& entry, bool driven, bool hornHeld) {
  if (Sound* horn = entry.setup.horn) {
    // Play and stop act on changes against hornOn, so a held horn is not restarted each frame.
    // When the vehicle stops being driven, the horn falls silent even if still held.
    const bool wanted = driven && hornHeld;
    if (wanted && !entry.hornOn) horn->play();
    if (!wanted && entry.hornOn) horn->stop();
    entry.hornOn = wanted;
  }
  if (Sound* engine = entry.setup.engineSound) {
    if (driven) {
      if (!engine->playing()) engine->play();
      // The absolute speed lets the engine rev in reverse too. Without a gearbox, pulling at 45
      // km/h with a top speed of 90 gives a load of 0.4 + 0.3 = 0.7, so a pitch of 1.44.
      const float speed = entry.rig ? std::abs(entry.rig->forwardSpeed()) * kKmhPerMs : 0.0f;
      const bool pulling = entry.rig && entry.rig->pulling();
      // Revs rise with the throttle and with the speed; with a gearbox they are the engine's,
      // so each shift up is heard as the note dropping.
      float load = std::clamp(0.4f * (pulling ? 1.0f : 0.0f) + 0.6f * speed / entry.setup.topSpeed,
                              0.0f, 1.0f);
      if (entry.rig && entry.setup.hasDrivetrain) {
        const DrivetrainSetup& d = entry.setup.drivetrain;
        // The curve is sorted by revs when the setup is read, so its last point has the highest.
        // With idle at 600 and a last point at 2200, 1400 rpm is half the range: pulling, the load
        // is 0.25 + 0.375 = 0.625.
        const float cut = d.torque.empty() ? d.shiftUpRpm : d.torque.back().first;
        const float revs = (entry.rig->drivetrain().rpm() - d.idleRpm) / (cut - d.idleRpm);
        load = std::clamp(0.25f * (pulling ? 1.0f : 0.0f) + 0.75f * revs, 0.0f, 1.0f);
      }
      const Vehicle& v = *entry.vehicle;
      engine->volume = v.idleEngineVolume + (v.maxEngineVolume - v.idleEngineVolume) * load;
      // The note rises from a low idle to three times as high at full revs.
      engine->pitch = 0.6f + 1.2f * load;
    } else if (entry.engineOn) {
      engine->stop();
    }
    entry.engineOn = driven;
  }
}

void moveParts(VehicleEntry& entry, float dt) {
  const VehicleSetup& s = entry.setup;
  const SceneObject& vehicle = *entry.object;
  // The turn rate divides by dt, so a frame of no length leaves the lean and lastForward as they
  // were.
  if (s.body && !s.body->removed() && dt > 0.0f) {
    // Sideways acceleration from the speed and the rate of turn: about a degree of lean for
    // each m/s^2, as a bus on its springs, up to 6 degrees, easing in over a quarter second.
    const Vec3 forward = vehicle.rotation() * Vec3(0.0f, 0.0f, 1.0f);
    const Vec3 was = entry.lastForward;
    // Signed angle from the last heading to the present one on the ground plane, positive to the
    // left (+x).
    const float turn =
        std::atan2(was.z * forward.x - was.x * forward.z, was.x * forward.x + was.z * forward.z) /
        dt;
    entry.lastForward = forward;
    const float speed = entry.rig ? entry.rig->forwardSpeed() : 0.0f;
    // m/s times rad/s is m/s^2: 10 m/s turning left at 0.3 rad/s asks for 3 degrees. Positive roll
    // lifts the left side, so the body leans outwards.
    const float wanted = std::clamp(1.0f * speed * turn, -6.0f, 6.0f);
    entry.roll += (wanted - entry.roll) * std::min(1.0f, dt * 4.0f);
    s.body->setLocalRotation(rotationFromDegrees({0.0f, 0.0f, entry.roll}));
  }
  if (entry.rig)
    for (std::size_t i = 0; i < s.wheelObjects.size(); ++i) {
      // Index i means the same wheel here, in the mounts and in the rig; a drawn wheel that was
      // not found keeps its slot as null.
      SceneObject* w = s.wheelObjects[i];
      if (!w || w->removed()) continue;
      const VehicleRig::WheelPose pose = entry.rig->wheel(static_cast<int>(i));
      Vec3 at = s.wheels[i].position;
      // The wheel hangs below its mount by the suspension's present length. The rotations that
      // follow apply right to left: lay the cylinder down, spin it on its axle, then steer, so the
      // axle swings with the steering.
      at.y -= pose.suspension;
      w->setLocalPosition(at);
      // The drawn wheel is a cylinder on its side: its axis along the vehicle's x.
      w->setLocalRotation(glm::angleAxis(pose.steering, Vec3(0, 1, 0)) *
                          glm::angleAxis(pose.rotation, Vec3(1, 0, 0)) *
                          glm::angleAxis(glm::radians(90.0f), Vec3(0, 0, 1)));
    }
  if (entry.rig && !s.wheels.empty())
    for (const auto& rolling : s.rollingWheels) {
      if (!rolling.object || rolling.object->removed()) continue;
      const float turned = entry.rig->wheel(static_cast<int>(s.wheels.size()) - 1).rotation;
      rolling.object->setLocalRotation(glm::angleAxis(turned, Vec3(1, 0, 0)) *
                                       glm::angleAxis(glm::radians(90.0f), Vec3(0, 0, 1)));
    }
  if (s.doorAnimator && !s.doorLeaves.empty()) {
    const float wanted = s.doorAnimator->getBool("DoorOpen") ? 1.0f : 0.0f;
    // A door takes about a second and a half to open or close.
    const float rate = dt / 1.5f;
    entry.doorOpen += std::clamp(wanted - entry.doorOpen, -rate, rate);
    for (const auto& leaf : s.doorLeaves) {
      if (!leaf.object || leaf.object->removed()) continue;
      // The leaf moves 0.12 out along -x, done by a quarter open, while it slides along z by 1.8
      // times its closed z: one at 0.5 ends 0.9 further on, one at -0.5 goes the other way.
      // Working from the closed place keeps errors from adding up over frames.
      const Vec3 out(-0.12f * std::min(1.0f, entry.doorOpen * 4.0f), 0.0f,
                     leaf.closed.z * 1.8f * entry.doorOpen);
      leaf.object->setLocalPosition(leaf.closed + out);
    }
  }
}

void placeCamera(SceneVehicles& v, const VehicleEntry& driven, float dt,
                 const ChaseCamera::Sweep& sweep) {
  if (DrivingCamera* camera = v.drivingCamera())
    v.chase.follow(camera->object(), *camera, *driven.object, driven.setup.cab, dt, sweep);
}

} // namespace engine
