#pragma once
// Resolves what scene data names once every object of the scene (prefab instances included)
// exists, so references may point forward:
//   objects  "Canvas/Menu/Play" (path from the scene root), "#controller" (an id),
//            "./Body/Door", "../Wheels", "." (relative to the object that holds the value)
//   assets   "drive_on", or with its kind "sprite:drive_on"
//   bindings [{"target": "#controller", "call": "pause"}, {"call": "UpdateLevelTimer", ...}]
// A binding runs its operation behind the failure boundary, so a missing reference inside it
// is logged once and the game goes on.

#include "engine/scenes/AssetSet.h"
#include "engine/scenes/LoadErrors.h"

#include "platform/Fields.h"
#include "platform/Widgets.h"

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class SceneObject;

namespace engine {

class ClassRegistry;
class Scene;

class SceneLinker {
public:
  SceneLinker(Scene& scene, const ClassRegistry& registry, AssetScope assets, LoadErrors& errors)
      : scene_(scene), registry_(registry), assets_(assets), errors_(errors) {}

  LoadErrors& errors() noexcept { return errors_; }
  const ClassRegistry& registry() const noexcept { return registry_; }

  // Gives the object an id; a second object with the same id is an error.
  void addId(const DataValue& id, SceneObject& object);
  // The object a reference (a text) names; reports the error and gives nullptr when none.
  SceneObject* object(const DataValue& reference, SceneObject& holder);
  // The asset a name (a text) names; any kind when kind is empty.
  Asset* asset(const DataValue& reference, std::optional<AssetKind> kind);
  // Button bindings: a list of {"target", "call", "class"?, "arg"?}.
  std::vector<Button::Binding> bindings(const DataValue& list, SceneObject& holder);
  // Slider bindings: as for buttons; an operation that takes a number and is given no "arg"
  // receives the slider's value.
  std::vector<Slider::Listener> valueBindings(const DataValue& list, SceneObject& holder);

private:
  struct Target {
    Behaviour* behaviour = nullptr;
    Operation operation;
    std::string call;
    OperationArg arg;
    bool takesValue = false;
  };
  std::optional<Target> target(const DataValue& binding, SceneObject& holder, bool valueBinding);
  SceneObject* relative(const DataValue& reference, std::string_view path, SceneObject& holder);

  Scene& scene_;
  const ClassRegistry& registry_;
  AssetScope assets_;
  LoadErrors& errors_;
  std::unordered_map<std::string_view, SceneObject*> ids_;
};

} // namespace engine
