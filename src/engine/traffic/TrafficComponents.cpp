#include "engine/traffic/TrafficComponents.h"

#include "engine/scenes/ComponentTypes.h"
#include "engine/scenes/PropertyReader.h"
#include "engine/traffic/PedestrianParts.h"
#include "engine/traffic/TrafficParts.h"

namespace engine {

void addTrafficComponents(ComponentTypes& t) {
  t.add<TrafficVehicle>("TrafficVehicle")
      .field("roadSpeed", &TrafficVehicle::roadSpeed)
      .field("length", &TrafficVehicle::length);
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
                  c.density = r.choice({{"off", TrafficDensity::Off},
                                        {"light", TrafficDensity::Light},
                                        {"normal", TrafficDensity::Normal}},
                                       c.density);
                })
      .field("seed", &Traffic::seed);
}

} // namespace engine
