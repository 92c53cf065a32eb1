/*
 * Registers four traffic component types under their scene-data names and binds each property to
 * the member it fills. Plain values go through `field`; lists and the density go through
 * `property`, with a reader that fills the member itself. Members the traffic system writes while
 * running, such as a vehicle's speed and indicator, are not bound here.
 */
#include "engine/traffic/TrafficComponents.h"

#include "engine/scenes/ComponentTypes.h"
#include "engine/scenes/PropertyReader.h"
#include "engine/traffic/PedestrianParts.h"
#include "engine/traffic/TrafficParts.h"

namespace engine {

void addTrafficComponents(ComponentTypes& t) {
  // Clears the list first, so reading a property again replaces the names instead of adding to
  // them. The readers below copy this lambda, so none of them refers to a local of this function.
  auto names = [](std::vector<std::string>& into, PropertyReader& r) {
    into.clear();
    r.elements([&into](PropertyReader& e) { into.push_back(e.get(std::string())); });
  };
  t.add<TrafficVehicle>("TrafficVehicle")
      .field("roadSpeed", &TrafficVehicle::roadSpeed)
      .field("length", &TrafficVehicle::length)
      .property("leftLamps",
                [names](TrafficVehicle& c, PropertyReader& r) { names(c.leftLamps, r); })
      .property("rightLamps",
                [names](TrafficVehicle& c, PropertyReader& r) { names(c.rightLamps, r); })
      .property("brakeLamps",
                [names](TrafficVehicle& c, PropertyReader& r) { names(c.brakeLamps, r); })
      .property("wheels", [names](TrafficVehicle& c, PropertyReader& r) { names(c.wheels, r); })
      .field("wheelRadius", &TrafficVehicle::wheelRadius);
  t.add<TrafficStop>("TrafficStop")
      .field("go", &TrafficStop::go)
      .field("whileOccupied", &TrafficStop::whileOccupied)
      .field("radius", &TrafficStop::radius)
      .field("playerOnly", &TrafficStop::playerOnly)
      .field("forWalkers", &TrafficStop::forWalkers);
  t.add<Pedestrian>("Pedestrian")
      .field("walkSpeed", &Pedestrian::walkSpeed)
      .property("path",
                [](Pedestrian& c, PropertyReader& r) {
                  // Cleared before filling for the same reason as the name lists: a second read
                  // must not lengthen the path.
                  c.path.clear();
                  r.elements([&c](PropertyReader& e) { c.path.push_back(e.get(Vec3(0.0f))); });
                })
      .property("crossings", [](Pedestrian& c, PropertyReader& r) {
        c.crossings.clear();
        r.elements([&c](PropertyReader& e) { c.crossings.push_back(e.get(-1)); });
      });
  t.add<Traffic>("Traffic")
      .property("density",
                [](Traffic& c, PropertyReader& r) {
                  // The current density is handed over as the fallback. These names repeat those
                  // in `trafficDensityNamed`, so a new density has to be added in both places.
                  c.density = r.choice({{"off", TrafficDensity::Off},
                                        {"light", TrafficDensity::Light},
                                        {"normal", TrafficDensity::Normal}},
                                       c.density);
                })
      .field("seed", &Traffic::seed);
}

} // namespace engine
