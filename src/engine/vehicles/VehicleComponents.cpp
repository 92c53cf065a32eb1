/*
 * Registers the vehicle package's components under the names scene data uses, with a reader for
 * each setting. Plain members are bound with field; property takes a function where a value needs
 * a choice of words, a range check or a list. List readers empty the member first, so the data
 * replaces what was there instead of adding to it. Most checks work item by item: a bad item is
 * reported through fail and left out, and the remaining ones are still read.
 */
#include "engine/vehicles/VehicleComponents.h"

#include "engine/scenes/ComponentTypes.h"
#include "engine/scenes/DataReading.h"
#include "engine/vehicles/DrivingControl.h"
#include "engine/vehicles/IndicatorTelltale.h"
#include "engine/vehicles/RoadGraph.h"
#include "engine/vehicles/Speedometer.h"
#include "engine/vehicles/VehicleHandling.h"
#include "engine/vehicles/VehicleParts.h"
#include "engine/vehicles/VehicleWheels.h"

#include "platform/VehicleKit.h"

#include <string>
#include <vector>

namespace engine {

void addVehicleComponents(ComponentTypes& t) {
  t.add<DrivingCamera>("DrivingCamera")
      .property("mode",
                [](DrivingCamera& c, PropertyReader& r) {
                  c.mode = r.choice({{"thirdPerson", CameraMode::ThirdPerson},
                                     {"firstPerson", CameraMode::FirstPerson}},
                                    c.mode);
                })
      .field("orbitX", &DrivingCamera::orbitX)
      .field("orbitY", &DrivingCamera::orbitY)
      .field("distance", &DrivingCamera::distance)
      .field("height", &DrivingCamera::height);
  t.add<GearControl>("GearControl").property("position", [](GearControl& c, PropertyReader& r) {
    c.position =
        r.choice({{"drive", Gear::Drive}, {"neutral", Gear::Neutral}, {"reverse", Gear::Reverse}},
                 c.position);
  });
  t.add<Vehicle>("Vehicle")
      .field("maxEngineVolume", &Vehicle::maxEngineVolume)
      .field("idleEngineVolume", &Vehicle::idleEngineVolume);
  t.add<VehicleHandling>("VehicleHandling")
      .field("topSpeed", &VehicleHandling::topSpeed)
      .field("reverseSpeed", &VehicleHandling::reverseSpeed)
      .field("engineForce", &VehicleHandling::engineForce)
      .field("brakeForce", &VehicleHandling::brakeForce)
      .field("grip", &VehicleHandling::grip)
      .field("steeringAngle", &VehicleHandling::steeringAngle)
      .field("steerInTime", &VehicleHandling::steerInTime)
      .field("steerOutTime", &VehicleHandling::steerOutTime)
      .field("steerLateral", &VehicleHandling::steerLateral)
      .field("rollInfluence", &VehicleHandling::rollInfluence)
      .property("torqueCurve",
                [](VehicleHandling& c, PropertyReader& r) {
                  // A curve in the data replaces the component's own entirely; the two are never
                  // mixed.
                  c.torqueCurve.clear();
                  r.elements([&c](PropertyReader& e) {
                    std::vector<float> point;
                    e.elements([&point](PropertyReader& v) { point.push_back(v.get(0.0f)); });
                    // A point such as [1200, 900] is kept as revs and torque; one with one or
                    // three numbers is reported and left out. Points stay in the order they are
                    // written.
                    if (point.size() != 2)
                      e.fail("a point [rpm, N m]");
                    else
                      c.torqueCurve.emplace_back(point[0], point[1]);
                  });
                })
      .property("gearRatios",
                [](VehicleHandling& c, PropertyReader& r) {
                  c.gearRatios.clear();
                  // Gears are numbered by their place in this list, so the order written is the
                  // order kept.
                  r.elements([&c](PropertyReader& e) { c.gearRatios.push_back(e.get(1.0f)); });
                })
      .field("reverseRatio", &VehicleHandling::reverseRatio)
      .field("finalDrive", &VehicleHandling::finalDrive)
      .field("idleRpm", &VehicleHandling::idleRpm)
      .field("shiftUpRpm", &VehicleHandling::shiftUpRpm)
      .field("shiftDownRpm", &VehicleHandling::shiftDownRpm)
      .field("shiftTime", &VehicleHandling::shiftTime)
      .field("dragArea", &VehicleHandling::dragArea)
      .field("rollingResistance", &VehicleHandling::rollingResistance);
  t.add<VehicleWheels>("VehicleWheels")
      .field("radius", &VehicleWheels::radius)
      .field("restLength", &VehicleWheels::restLength)
      .field("travel", &VehicleWheels::travel)
      .field("stiffness", &VehicleWheels::stiffness)
      .field("damping", &VehicleWheels::damping)
      .property("wheels", [](VehicleWheels& c, PropertyReader& r) {
        c.wheels.clear();
        r.elements([&c](PropertyReader& e) {
          // A wheel that fails the check is left out altogether, so the wheels after it move up
          // one place in c.wheels.
          if (!checkObject(e.value(), {"position", "steered", "driven"}, "a wheel", e.errors()))
            return;
          // A fresh mount for each wheel: a key the data leaves out keeps WheelMount's default and
          // takes nothing from the wheel before.
          WheelMount mount;
          e.entries([&mount](const std::string& name, PropertyReader& value) {
            if (name == "position") value.read(mount.position);
            if (name == "steered") value.read(mount.steered);
            if (name == "driven") value.read(mount.driven);
          });
          c.wheels.push_back(mount);
        });
      });
  // Shared reader for the lists of names in VehicleParts. The properties below capture it by copy,
  // so none of them refers to this local variable after the function returns.
  auto names = [](std::vector<std::string>& into, PropertyReader& r) {
    into.clear();
    r.elements([&into](PropertyReader& e) { into.push_back(e.get(std::string())); });
  };
  t.add<VehicleParts>("VehicleParts")
      .property("leftLamps", [names](VehicleParts& c, PropertyReader& r) { names(c.leftLamps, r); })
      .property("rightLamps",
                [names](VehicleParts& c, PropertyReader& r) { names(c.rightLamps, r); })
      .property("brakeLamps",
                [names](VehicleParts& c, PropertyReader& r) { names(c.brakeLamps, r); })
      .field("horn", &VehicleParts::horn)
      .field("engineSound", &VehicleParts::engineSound)
      .field("body", &VehicleParts::body)
      .property("wheels", [names](VehicleParts& c, PropertyReader& r) { names(c.wheels, r); })
      .property("rollingWheels",
                [names](VehicleParts& c, PropertyReader& r) { names(c.rollingWheels, r); })
      .field("doorAnimator", &VehicleParts::doorAnimator)
      .property("doorLeaves",
                [names](VehicleParts& c, PropertyReader& r) { names(c.doorLeaves, r); })
      .property("cab", [](VehicleParts& c, PropertyReader& r) {
        // cab is optional: the origin is merely the starting value for the read when none is set,
        // and once this property has been read the cab counts as given.
        c.cab = r.get(c.cab.value_or(Vec3(0.0f)));
      });
  t.add<DrivingControl>("DrivingControl")
      .property("input", [](DrivingControl& c, PropertyReader& r) {
        // The current input's name is the fallback, looked up by the enum's number, so
        // kDrivingInputNames must list its names in the order of DrivingInput.
        const std::string name = r.get(std::string(kDrivingInputNames[static_cast<int>(c.input)]));
        // A name that matches no input is reported and the control keeps the input it had.
        if (auto input = drivingInputNamed(name))
          c.input = *input;
        else
          r.fail("a driving input (throttle, brake, left, right, handbrake, horn ...)");
      });
  t.add<IndicatorTelltale>("IndicatorTelltale")
      .property("side", [](IndicatorTelltale& c, PropertyReader& r) {
        c.side = r.choice(
            {{"left", Indicator::Left}, {"right", Indicator::Right}, {"hazard", Indicator::Hazard}},
            c.side);
      });
  t.add<SpeedNeedle>("SpeedNeedle")
      .property("topSpeed",
                [](SpeedNeedle& c, PropertyReader& r) {
                  const float top = r.get(c.topSpeed);
                  // The new value is stored after it passes, so a refused one leaves the old top
                  // speed in place. Zero is refused because the needle's angle comes from dividing
                  // by topSpeed; NaN fails the comparison as well.
                  if (top > 0.0f && top <= 1000.0f)
                    c.topSpeed = top;
                  else
                    r.fail("km/h above 0, at most 1000");
                })
      .property("sweep", [](SpeedNeedle& c, PropertyReader& r) {
        const float sweep = r.get(c.sweep);
        // More than 360 degrees would have the scale overlap itself, with one needle position
        // standing for two speeds.
        if (sweep > 0.0f && sweep <= 360.0f)
          c.sweep = sweep;
        else
          r.fail("degrees above 0, at most 360");
      });
  t.add<GearLetter>("GearLetter");
  // Nodes before the edges, which must name them.
  t.add<RoadGraph>("RoadGraph")
      .property("nodes",
                [](RoadGraph& c, PropertyReader& r) {
                  c.nodes.clear();
                  r.elements([&c](PropertyReader& e) { c.nodes.push_back(e.get(Vec3(0.0f))); });
                })
      .property("edges",
                [](RoadGraph& c, PropertyReader& r) {
                  c.edges.clear();
                  // Taken from the nodes as they stand now: if the edges were read first the count
                  // would be 0 and each edge would be refused.
                  const int count = static_cast<int>(c.nodes.size());
                  r.elements([&c, count](PropertyReader& e) {
                    std::vector<int> ends;
                    // The fallback of -1 is no valid index, so it cannot pass for node 0 in the
                    // check below.
                    e.elements([&ends](PropertyReader& n) { ends.push_back(n.get(-1)); });
                    // The size is tested first, which keeps ends[0] and ends[1] within the list.
                    // With 3 nodes, [0, 2] is accepted, while [0, 3], [1, 1] and [0, 1, 2] are
                    // reported and left out. RoadNetwork::addRoad applies the same index rules
                    // again, silently, which covers graphs filled in by code.
                    const bool valid = ends.size() == 2 && ends[0] >= 0 && ends[0] < count &&
                                       ends[1] >= 0 && ends[1] < count && ends[0] != ends[1];
                    if (!valid)
                      e.fail("a pair of two different node indices below " + std::to_string(count));
                    else
                      c.edges.emplace_back(ends[0], ends[1]);
                  });
                })
      .field("width", &RoadGraph::width);
}

} // namespace engine
