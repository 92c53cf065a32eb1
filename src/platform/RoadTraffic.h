#pragma once
// How much road traffic the levels run, chosen in the settings: "off" (none), "light" (every
// other car of a level) or "normal" (all of them).

#include <string>
#include <string_view>
#include <vector>

class RoadTraffic {
public:
  virtual ~RoadTraffic() = default;
  // The densities in the settings screen's order: "off", "light", "normal".
  virtual std::vector<std::string> densities() const = 0;
  // The density run now.
  virtual std::string density() const = 0;
  // Runs that density from the next step on and keeps the choice for the next start; an
  // unknown name is logged and changes nothing.
  virtual void chooseDensity(std::string_view name) = 0;
};
