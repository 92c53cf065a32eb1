#include "engine/traffic/TrafficComponents.h"

#include "engine/scenes/ComponentTypes.h"
#include "engine/scenes/PropertyReader.h"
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
      .field("playerOnly", &TrafficStop::playerOnly);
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
