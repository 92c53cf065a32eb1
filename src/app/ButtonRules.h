#pragma once
// The game's rules for the buttons of its scenes, checked by roadline --validate: every public
// operation the game binds to a button is bound to one in each scene that holds its behaviour,
// and a button whose operation has an object that is shown and hidden for it (a start button,
// a panel) sits on that object or inside it, so a hidden button is never pressed.

#include "engine/ClassRegistry.h"
#include "engine/Scene.h"

#include <string>
#include <vector>

namespace app {

struct ButtonRule {
  const char* className;
  const char* operation;
  // The behaviour's field (a scene object, a list of them, or "list[k]" for one element)
  // whose object the button must be on or inside; empty when the button may be anywhere.
  const char* shownWith;
};

const std::vector<ButtonRule>& buttonRules();

// Adds an error for each rule the scene breaks; `file` names the scene file in the messages.
void checkButtons(const std::string& file, const engine::Scene& scene,
                  const engine::ClassRegistry& registry, std::vector<std::string>& errors);

// The lists the game reads by level index or by vehicle index: each has an entry (not empty)
// for every level of its mode (the controller's `levels`) and every vehicle of its `player`
// list. `vehicleLists` collects, across scenes, where a vehicle list was seen and how long
// it was; checkVehicleCounts then reports lists of different lengths.
struct VehicleList {
  std::string where;
  std::size_t count = 0;
};
void checkLists(const std::string& file, const engine::Scene& scene,
                const engine::ClassRegistry& registry, std::vector<std::string>& errors,
                std::vector<VehicleList>& vehicleLists);
void checkVehicleCounts(const std::vector<VehicleList>& lists, std::vector<std::string>& errors);

} // namespace app
