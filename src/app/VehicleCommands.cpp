/*
 * Registers script commands that act on whichever vehicle the VehicleSystem reports as driven in
 * the current scene. One steers it to a target by alternating autopilot input with single frames
 * until an ArrivalWatch sees it arrive; the others read its state to test or print it. A command
 * that finds no driven vehicle throws TargetError, while a speed outside the range throws
 * ExpectFailed. The commands keep a reference to the VehicleSystem and the traffic pointer, so
 * both must outlive the runner's use of them.
 */
#include "app/VehicleCommands.h"

#include "app/ScriptArgs.h"

#include "engine/physics/BulletPhysics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/vehicles/ArrivalWatch.h"
#include "engine/vehicles/Autopilot.h"
#include "engine/vehicles/RoadNetwork.h"
#include "engine/vehicles/VehicleSystem.h"

#include "platform/Behaviour.h"
#include "platform/Physics.h"
#include "platform/VehicleKit.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace app {

namespace {

// The whole argument has to be a number: "12x" parses as 12 but leaves the end pointer on the x,
// so it is refused. from_chars also accepts "inf" and "nan", which the isfinite test turns away.
double numberAt(const ScriptLine& l, std::size_t i) {
  const std::string& text = l.args.at(i);
  double v = 0;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || ptr != text.data() + text.size() || !std::isfinite(v))
    throw ScriptMalformed("\"" + text + "\" is not a number");
  return v;
}

std::string fixed(double v, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, v);
  return text;
}

std::string place(Vec3 v) {
  return fixed(v.x, 1) + " " + fixed(v.y, 1) + " " + fixed(v.z, 1);
}

const char* gearName(Gear gear) {
  switch (gear) {
  case Gear::Drive:
    return "drive";
  case Gear::Neutral:
    return "neutral";
  case Gear::Reverse:
    return "reverse";
  }
  return "?";
}

const char* indicatorName(Indicator indicator) {
  switch (indicator) {
  case Indicator::Off:
    return "off";
  case Indicator::Left:
    return "left";
  case Indicator::Right:
    return "right";
  case Indicator::Hazard:
    return "hazard";
  }
  return "?";
}

// Checks for a scene before dereferencing it, so callers get either a valid rig or a TargetError,
// never null.
engine::VehicleRig& drivenRig(ScriptRunner& r, engine::VehicleSystem& vehicles) {
  engine::VehicleRig* rig =
      r.runtime().scene() ? vehicles.drivenRig(*r.runtime().scene()) : nullptr;
  if (!rig)
    throw TargetError("no driven vehicle (no active object tagged \"Player\" with a body and a "
                      "Vehicle that physics has seen)");
  return *rig;
}

// Dereferences the scene unchecked, so call it only after drivenRig has succeeded. A vehicle
// without a gear control is reported as being in drive.
std::string gearOf(ScriptRunner& r, engine::VehicleSystem& vehicles) {
  const GearControl* gear = vehicles.gearControl(*r.runtime().scene());
  return gear ? gearName(gear->position) : "drive (no gear control)";
}

void driveTo(const ScriptLine& l, ScriptRunner& r, engine::VehicleSystem& vehicles,
             const engine::RoadUsers* traffic) {
  SceneObject& target = r.targets().object(l.args[0]);
  engine::Scene& scene = *r.runtime().scene();
  engine::VehicleRig& rig = drivenRig(r, vehicles);
  SceneObject& vehicle = rig.object();
  engine::PhysicsWorld& world = vehicles.physics().world(scene);
  engine::ArrivalWatch watch(target, vehicle, world);
  if (watch.inside()) return; // there already: nothing would report it entering
  engine::Autopilot pilot(rig, engine::RoadNetwork::gather(scene), target.position(), traffic);
  // Without a SECONDS argument the limit follows from the length of the planned route, which is
  // why the pilot is built first.
  const double limit =
      l.args.size() > 1 ? numberAt(l, 1) : engine::Autopilot::timeLimit(pilot.routeLength());
  const long frames = framesWithin(limit, r.dt(), "a drive-to time limit");
  // A change in this count is how the loop learns that a frame unloaded a scene.
  const std::uint64_t unloads = vehicles.scenesUnloaded();
  // Does not return: it lets go of the autopilot's inputs, so that they do not stay held for later
  // script lines, and then throws.
  auto stop = [&](const std::string& why) {
    engine::Autopilot::release(r.inputs());
    throw TargetError("drive-to " + l.args[0] + ": " + why);
  };
  for (long i = 0; i < frames; ++i) {
    // The order matters: inputs are set for the coming frame, the watch is readied, and only then
    // does the frame run in which arrival can be seen.
    pilot.drive(r.inputs());
    watch.beforeFrame();
    r.runFrames(1);
    // Tested before anything else after the frame, because scene, rig, vehicle and target are
    // references into the scene and must not be touched once it is gone.
    if (vehicles.scenesUnloaded() != unloads) stop("the scene was unloaded on the way");
    if (watch.arrivedInFrame()) {
      engine::Autopilot::release(r.inputs());
      return;
    }
    // Arrival was tested first, so a target that takes the vehicle from the player in the very
    // frame it is reached still counts as success.
    if (vehicles.drivenRig(scene) != &rig)
      stop("the vehicle stopped being driven at " + place(vehicle.position()) + ", " +
           fixed(distance(vehicle.position(), target.position()), 1) + " m from the target");
  }
  std::string why = "gave up after " + fixed(limit, 1) + " s with the vehicle at " +
                    place(vehicle.position()) + ", " +
                    fixed(distance(vehicle.position(), target.position()), 1) +
                    " m from the target (route " + fixed(pilot.routeLength(), 0) + " m), at " +
                    fixed(vehicle.get<Vehicle>()->speed(), 1) + " km/h in " + gearOf(r, vehicles);
  // A disabled zone may be why no arrival was seen, so the message mentions it.
  if (watch.isZone() && !watch.armed()) why += "; the target's zone is disabled";
  stop(why);
}

} // namespace

void addVehicleCommands(ScriptRunner& runner, engine::VehicleSystem& vehicles,
                        const engine::RoadUsers* traffic) {
  ScriptCommand driveTo;
  driveTo.minArgs = 1;
  driveTo.maxArgs = 2;
  driveTo.check = [](const ScriptLine& l, const ScriptRunner& r) {
    // The frame count is dropped here; driveTo computes it again when it runs.
    if (l.args.size() > 1) framesWithin(numberAt(l, 1), r.dt(), "a drive-to time limit");
  };
  driveTo.run = [&vehicles, traffic](const ScriptLine& l, ScriptRunner& r) {
    // The qualifier is needed because the local ScriptCommand has the same name and hides the
    // function.
    app::driveTo(l, r, vehicles, traffic);
  };
  runner.addCommand("drive-to", driveTo);

  ScriptCommand speed;
  speed.minArgs = speed.maxArgs = 2;
  speed.check = [](const ScriptLine& l, const ScriptRunner&) {
    // Equal bounds are allowed, so "0 0" accepts only a speed of exactly 0. Reading both arguments
    // here also rejects malformed ones.
    if (numberAt(l, 0) > numberAt(l, 1)) throw ScriptMalformed("MIN is above MAX");
  };
  speed.run = [&vehicles](const ScriptLine& l, ScriptRunner& r) {
    const float found = drivenRig(r, vehicles).object().get<Vehicle>()->speed();
    if (found < numberAt(l, 0) || found > numberAt(l, 1))
      throw ExpectFailed{"speed " + l.args[0] + " to " + l.args[1] + " km/h",
                         "speed " + fixed(found, 2) + " km/h"};
  };
  runner.addCommand("expect speed", speed);

  ScriptCommand dump;
  dump.run = [&vehicles](const ScriptLine&, ScriptRunner& r) {
    // Comes first because the gearOf call below relies on its check for a scene.
    engine::VehicleRig& rig = drivenRig(r, vehicles);
    const SceneObject& o = rig.object();
    const RigidBody& body = *o.get<RigidBody>();
    const Vehicle& vehicle = *o.get<Vehicle>();
    r.print(o.path() + ": position " + fixed(o.position().x, 3) + " " + fixed(o.position().y, 3) +
            " " + fixed(o.position().z, 3) + ", speed " + fixed(vehicle.speed(), 1) +
            " km/h, gear " + gearOf(r, vehicles) + ", indicator " +
            indicatorName(vehicle.indicator) + ", drag " + fixed(body.drag, 2) + ", kinematic " +
            (body.kinematic ? "true" : "false"));
  };
  runner.addCommand("dump vehicle", dump);
}

} // namespace app
