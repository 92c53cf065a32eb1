#pragma once
// Targets of scenario script commands:
//   Canvas/Menu/Play            an object path from the scene root ("quoted" names may hold
//                               spaces, dots or slashes)
//   Gameplay                    the single active instance of a behaviour class
//   Gameplay.panel[0]           a field of it, an entry of a list field
//   Gameplay.startpos/2         child 2 of the object a field refers to
//   Gameplay@Level/Bus.Notes    the instance on a named object
//   LevelSelection::levelNO     a static value
//   #pickpasnger                the active object with that tag nearest the driven vehicle
//   #COMMPLETEL_5|#Droppasnger  the first alternative that exists

#include "engine/Runtime.h"
#include "engine/Slot.h"

#include "platform/Fields.h"

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace app {

struct TargetError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct Target {
  SceneObject* object = nullptr;     // the object meant (for a reference field, its target)
  Behaviour* behaviour = nullptr;    // the behaviour of a class target
  std::optional<engine::Slot> field; // for field and static targets
  std::string text;                  // the target as written
};

class TargetResolver {
public:
  explicit TargetResolver(engine::Runtime& runtime) : runtime_(runtime) {}
  // Throws TargetError saying what does not exist.
  Target resolve(std::string_view target) const;
  // The object of a target that must name an object.
  SceneObject& object(std::string_view target) const;

  // The driven vehicle: the active object tagged "Player" that has a body.
  SceneObject* drivenVehicle() const;
  // A field slot by name on a behaviour, or nothing.
  static std::optional<engine::Slot> fieldOf(Behaviour& behaviour, std::string_view name);
  // An operation by name on a behaviour, or nullptr.
  static std::unique_ptr<Operation> operationOf(Behaviour& behaviour, std::string_view name);

private:
  Target resolveOne(std::string_view target) const;
  Target resolveTag(std::string_view target) const;
  Target resolveClass(std::string_view className, std::string_view rest,
                      std::string_view whole) const;
  void applySelectors(Target& t, std::string_view selectors) const;
  SceneObject* findPath(std::string_view path) const;
  engine::Scene& scene() const;

  engine::Runtime& runtime_;
};

// Splits on a separator outside double quotes.
std::vector<std::string_view> splitOutsideQuotes(std::string_view text, char separator);
// Removes the double quotes of a quoted name.
std::string unquote(std::string_view text);

} // namespace app
