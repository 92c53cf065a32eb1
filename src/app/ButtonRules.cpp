/*
 * Checks a loaded scene against tables of class and field names and appends a message for each
 * mismatch. checkButtons finds the controls bound to each operation in the table and tests where
 * they sit in the hierarchy. checkLists measures lists against the scene's level count and adds
 * the vehicle lists it meets to a vector the caller keeps from scene to scene. checkVehicleCounts
 * compares the entries of that vector, so it belongs after checkLists has seen the scenes. Fields
 * are reached by name, and one that does not resolve gives an empty result, not an error.
 */
#include "app/ButtonRules.h"

#include "app/Targets.h"

#include "platform/Behaviour.h"
#include "platform/SceneObject.h"

#include <algorithm>
#include <typeinfo>

namespace app {

// Built on the first call and shared by reference afterwards. The names are matched exactly, case
// included: one mode has "pause" and another "Pause", so a row must be spelled as the class is
// registered and the call is bound.
const std::vector<ButtonRule>& buttonRules() {
  // The operations that only a button calls: the level frame's of the three mode controllers,
  // and the menus'.
  static const std::vector<ButtonRule> rules = {
      {"Gameplay", "pause", ""},
      {"Gameplay", "resume", "panel[0]"},
      {"Gameplay", "restart", ""},
      {"Gameplay", "home", ""},
      {"Gameplay", "next", "panel[1]"},
      {"Gameplay", "controlchange", ""},
      {"Gameplay", "dashboardup", ""},
      {"Gameplay", "dashboarddown", ""},
      {"Gameplay", "Down", ""},
      {"Gameplay", "Up", ""},
      {"Gameplay", "startenigine", "startbtn"},
      {"Gameplay", "ok", "ins"},
      {"Gameplay", "masgeoff", "Driverbtn"},
      {"Gameplay", "pmasgoff", "pmasg"},
      {"Gameplay", "refuel", "fuelpp"},
      {"Gameplay", "skip", "skipbtnlvl"},
      {"Trafficrulemode", "Pause", ""},
      {"Trafficrulemode", "resume", "panel[0]"},
      {"Trafficrulemode", "restart", ""},
      {"Trafficrulemode", "home", ""},
      {"Trafficrulemode", "next", "panel[1]"},
      {"Trafficrulemode", "controlchange", ""},
      {"Trafficrulemode", "dashboardup", "UPDASHBTN"},
      {"Trafficrulemode", "dashboarddown", "DOWNBTN"},
      {"Trafficrulemode", "Down", ""},
      {"Trafficrulemode", "Up", ""},
      {"Trafficrulemode", "startbtn", ""},
      {"Trafficrulemode", "ok", "inst"},
      {"Trafficrulemode", "refuel", "fuelpp"},
      {"OFFROADMODE", "pause", ""},
      {"OFFROADMODE", "resume", "panel[0]"},
      {"OFFROADMODE", "restart", ""},
      {"OFFROADMODE", "home", ""},
      {"OFFROADMODE", "next", "panel[1]"},
      {"OFFROADMODE", "controlchange", ""},
      {"OFFROADMODE", "dashboardup", ""},
      {"OFFROADMODE", "dashboarddown", ""},
      {"OFFROADMODE", "Down", ""},
      {"OFFROADMODE", "Up", ""},
      {"OFFROADMODE", "strt", "STARTBTN"},
      {"OFFROADMODE", "ok", "inst"},
      // The start screen, the main menu, level selection and the profile editor.
      {"ProfileCheck", "acceptpermission", "profilePanal"},
      {"Main", "paly", "main"},
      {"Main", "exxx", "main"},
      {"Main", "Sett", "main"},
      {"Main", "mode1", "modes"},
      {"Main", "MODE2", "modes"},
      {"Main", "offroad", "modes"},
      {"Main", "rr", "main"},
      {"Main", "rc", "IMAGEPRO"},
      {"Main", "soundon", "set"},
      {"Main", "soundoff", "set"},
      {"Main", "privacy", ""},
      {"Main", "rateus", ""},
      {"Main", "moregame", ""},
      {"Main", "hideaddd", ""},
      {"Main", "yes", "eixt"},
      {"LevelSelection", "SelectLevel", "levelbutton"},
      {"LevelSelection", "selectlevelss", "levelbtnmode2"},
      {"LevelSelection", "selectlevelssss", "levelbtnmode3"},
      {"LevelSelection", "bck", "level"},
      {"Profil", "save", ""},
      {"Profil", "SelectProfile", ""},
      {"Profil", "SAVEPROFIL", ""},
      {"Profil", "SELECTDRIVERPROFIL", ""},
      {"Profil", "SAVEdRIVER", ""},
      {"Profil", "Selectflag", ""},
      {"Profil", "saveflag", ""},
      {"Profil", "flag", ""},
      {"SCLIDERVALUETEXT", "save", ""},
      // The showroom: paging, purchase and selection on the buttons they lock, hide and show.
      {"garage", "nextVehicle", "next"},
      {"garage", "prevVehicle", "pervious"},
      {"garage", "selectVehicle", "selectBtn"},
      {"garage", "buyVehicle", "unlockBtn"},
      {"garage", "garageTextures", ""},
      {"garage", "setTextures", ""},
      {"garage", "setCurrentTexturesCountryNumber", ""},
  };
  return rules;
}

namespace {

// The objects a field names: a reference, every element of a list, or one element ("f[k]").
std::vector<SceneObject*> objectsOf(Behaviour& behaviour, std::string_view field) {
  std::vector<SceneObject*> found;
  std::string_view name = field;
  // -1 stands for the whole list.
  long index = -1;
  // "panel[1]" splits into the name "panel" and the index 1; stol stops at the closing bracket. It
  // throws when no digit follows the opening one, so a bracket in the table needs a number.
  if (const auto open = field.find('['); open != std::string_view::npos) {
    name = field.substr(0, open);
    index = std::stol(std::string(field.substr(open + 1)));
  }
  auto slot = TargetResolver::fieldOf(behaviour, name);
  // An empty result makes checkButtons skip the position test for this rule.
  if (!slot) return found;
  if (slot->kind() == FieldKind::List) {
    // The sign is tested before the cast, since -1 as a size_t would match no element. An index
    // past the end finds nothing, and empty elements are left out.
    for (std::size_t i = 0; i < slot->size(); ++i)
      if (index < 0 || static_cast<std::size_t>(index) == i)
        if (auto e = slot->element(i))
          if (SceneObject* o = e->referencedObject()) found.push_back(o);
  } else if (SceneObject* o = slot->referencedObject()) {
    found.push_back(o);
  }
  return found;
}

// Walks from the object up through its parents. An object counts as within itself, which is what
// lets a button be the very object that is shown and hidden.
bool within(const SceneObject* object, const SceneObject* holder) {
  for (const SceneObject* o = object; o; o = o->parent())
    if (o == holder) return true;
  return false;
}

// Entries [0, count) of a list field that are missing or empty.
std::vector<std::size_t> missing(Behaviour& b, std::string_view field, std::size_t count,
                                 bool references) {
  std::vector<std::size_t> gaps;
  // A field that is absent or not a list reports no gaps, so a rule naming such a field passes
  // silently.
  auto slot = TargetResolver::fieldOf(b, field);
  if (!slot || slot->kind() != FieldKind::List) return gaps;
  for (std::size_t i = 0; i < count; ++i) {
    // Past the end counts as a gap too: for a count of 3, a list of two objects whose second is
    // empty gives 1 and 2.
    if (i >= slot->size()) {
      gaps.push_back(i);
      continue;
    }
    // Lists of numbers are judged by length alone; a stored 0 is a valid entry.
    if (references)
      if (auto e = slot->element(i); !e || !e->referencedObject()) gaps.push_back(i);
  }
  return gaps;
}

// Gives 0 for an empty list and equally for a field that is missing or of another kind.
std::size_t listSize(Behaviour& b, std::string_view field) {
  auto slot = TargetResolver::fieldOf(b, field);
  return slot && slot->kind() == FieldKind::List ? slot->size() : 0;
}

// One row applies to every behaviour of the class in the scene, and entry k of the field belongs
// to level k.
struct ListRule {
  const char* className;
  const char* field;
  bool references; // a list of objects (an empty entry is a gap), else of numbers
};

// By level index.
const ListRule kLevelLists[] = {
    {"Gameplay", "ins", true},
    {"Gameplay", "cutscnmasg", true},
    {"Gameplay", "masgepasnger", true},
    {"Gameplay", "drivermasg", true},
    {"Gameplay", "levelTime", false},
    {"Trafficrulemode", "inst", true},
    {"Trafficrulemode", "imagewarning", true},
    {"Trafficrulemode", "levelTime", false},
    {"OFFROADMODE", "inst", true},
    {"OFFROADMODE", "levelTime", false},
    {"busObjects", "pickpasnger", true},
    {"busObjects", "DDroppasnger", true},
    {"Player", "orbitXval", false},
    {"Player", "orbitYval", false},
    {"Player", "orbitX2val", false},
    {"Player", "orbity2val", false},
    {"PlayerOffroad", "orbitXval", false},
    {"PlayerOffroad", "orbitYval", false},
    {"PlayerOffroad", "orbitX2val", false},
    {"PlayerOffroad", "orbity2val", false},
};
// The classes whose "levels" list sets the level count that the table above is measured against.
const char* const kControllers[] = {"Gameplay", "Trafficrulemode", "OFFROADMODE"};

// Lists at most eight indexes, counted from 0. Ten gaps from 0 to 9 read "0, 1, 2, 3, 4, 5, 6, 7
// ..."; exactly eight print without the dots.
std::string gapsText(const std::vector<std::size_t>& gaps) {
  std::string text;
  for (std::size_t i = 0; i < gaps.size() && i < 8; ++i)
    text += (i ? ", " : "") + std::to_string(gaps[i]);
  return gaps.size() > 8 ? text + " ..." : text;
}

} // namespace

void checkLists(const std::string& file, const engine::Scene& scene,
                const engine::ClassRegistry& registry, std::vector<std::string>& errors,
                std::vector<VehicleList>& vehicleLists) {
  const std::string where = "scenes/" + file + ": ";
  // The scene's level count: its controller's levels (one controller per driving scene).
  std::size_t levels = 0;
  for (Behaviour* b : scene.behaviours())
    for (const char* controller : kControllers)
      if (registry.nameOf(typeid(*b)) == controller) {
        // Should a scene hold several controllers, the longest list wins.
        levels = std::max(levels, listSize(*b, "levels"));
        const std::size_t vehicles = listSize(*b, "player");
        // Recorded even when the size is 0, so that checkVehicleCounts can set an empty list
        // against the full ones.
        vehicleLists.push_back({where + std::string(controller) + ".player", vehicles});
        // The count is the list's own length, so this finds empty entries only; a list that is too
        // short shows up in checkVehicleCounts.
        if (auto gaps = missing(*b, "player", vehicles, true); !gaps.empty())
          errors.push_back(where + controller + ".player has no vehicle at " + gapsText(gaps));
        // Measured against the largest count so far: after a controller with 5 levels, one with 3
        // is reported at 3 and 4.
        if (auto gaps = missing(*b, "levels", levels, true); !gaps.empty())
          errors.push_back(where + controller + ".levels has no level at " + gapsText(gaps));
        // The start points: child k of startpos for level k.
        if (auto slot = TargetResolver::fieldOf(*b, "startpos"))
          if (SceneObject* start = slot->referencedObject())
            if (static_cast<std::size_t>(start->childCount()) < levels)
              errors.push_back(where + controller + ".startpos (" + start->path() + ") has " +
                               std::to_string(start->childCount()) + " start points for " +
                               std::to_string(levels) + " levels");
      }
  // The showroom's vehicles are vehicle n of every mode too.
  for (Behaviour* b : scene.behaviours())
    if (registry.nameOf(typeid(*b)) == "garage") {
      // Done before the return below, because a scene with a showroom need not have a controller.
      const std::size_t vehicles = listSize(*b, "vehicles");
      vehicleLists.push_back({where + "garage.vehicles", vehicles});
      if (auto gaps = missing(*b, "vehicles", vehicles, true); !gaps.empty())
        errors.push_back(where + "garage.vehicles has no vehicle at " + gapsText(gaps));
    }
  // With no levels each list would be asked for zero entries and pass.
  if (levels == 0) return;
  for (const ListRule& rule : kLevelLists)
    for (Behaviour* b : scene.behaviours()) {
      if (registry.nameOf(typeid(*b)) != rule.className) continue;
      // A list of 8 in a scene of 10 levels is reported for "8, 9"; a longer list than needed
      // passes. The object's path tells apart several behaviours of one class.
      if (auto gaps = missing(*b, rule.field, levels, rule.references); !gaps.empty())
        errors.push_back(where + rule.className + "." + rule.field + " on " + b->object().path() +
                         " has no entry for level " + gapsText(gaps) + " (the scene has " +
                         std::to_string(levels) + " levels)");
    }
}

void checkVehicleCounts(const std::vector<VehicleList>& lists, std::vector<std::string>& errors) {
  // The first list recorded is the yardstick: lengths 6, 6, 5 give one error, but 5, 6, 6 give
  // two. With no lists the loop never runs, so front() is not called on an empty vector.
  for (const VehicleList& list : lists)
    if (list.count != lists.front().count)
      errors.push_back(list.where + " holds " + std::to_string(list.count) + " vehicles but " +
                       lists.front().where + " " + std::to_string(lists.front().count) +
                       ": vehicle n must be the same vehicle everywhere");
}

void checkButtons(const std::string& file, const engine::Scene& scene,
                  const engine::ClassRegistry& registry, std::vector<std::string>& errors) {
  const std::string where = "scenes/" + file + ": ";
  for (const ButtonRule& rule : buttonRules()) {
    // Rules whose class is not in the scene add nothing. Bindings are matched to the behaviour
    // itself, so two behaviours of one class each need their own button.
    for (Behaviour* b : scene.behaviours()) {
      if (registry.nameOf(typeid(*b)) != rule.className) continue;
      const std::string op = std::string(rule.className) + "." + rule.operation;
      std::vector<SceneObject*> controls;
      for (const auto& bound : scene.boundCalls())
        if (bound.target == b && bound.call == rule.operation) controls.push_back(bound.control);
      if (controls.empty()) {
        errors.push_back(where + op + " is bound to no button (a player cannot reach it)");
        continue;
      }
      // An empty name means the button may sit anywhere.
      if (!*rule.shownWith) continue;
      const std::vector<SceneObject*> holders = objectsOf(*b, rule.shownWith);
      if (holders.empty()) continue;
      for (SceneObject* control : controls) {
        // Being inside one holder is enough, so when a whole list is named each button needs only
        // one of its elements.
        const bool inside = std::any_of(holders.begin(), holders.end(),
                                        [&](SceneObject* h) { return within(control, h); });
        // Each bound control is tested, so a second button placed outside is reported even when
        // the first sits correctly.
        if (!inside)
          errors.push_back(where + "the button " + control->path() + " calls " + op +
                           " but sits outside " + rule.className + "." + rule.shownWith + " (" +
                           holders.front()->path() + (holders.size() > 1 ? " ..." : "") +
                           "), which is shown and hidden for it: it is live while that is hidden");
      }
    }
  }
}

} // namespace app
