#pragma once
// Builds the objects of one scene file into a Scene: plain objects, and prefab instances with
// their overrides. Once every object exists it links them: ids, component properties (with
// button bindings) and behaviour fields, so references may point forward. Errors are all
// collected; the caller does not enter a scene that has any.

#include "engine/scenes/AssetSet.h"
#include "engine/scenes/DataValue.h"
#include "engine/scenes/JsonDocument.h"

#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class Behaviour;
class Component;
class SceneObject;

namespace engine {

class ClassRegistry;
class ComponentType;
class ComponentTypes;
class LoadErrors;
class Scene;

using PrefabFiles = std::map<std::string, std::filesystem::path, std::less<>>;

struct SceneBuildInputs {
  const ClassRegistry& registry;
  const ComponentTypes& components;
  AssetScope assets;
  const PrefabFiles& prefabs; // prefab name -> its file in the prefabs folder
};

class SceneBuilder {
public:
  // Bounds that keep any scene data, however its prefabs multiply, from exhausting the stack
  // or memory: objects inside objects (through prefab instances too), objects in a scene, and
  // values of scene data built, each prefab counted once per instance.
  static constexpr int kMaxObjectDepth = 100;
  static constexpr std::size_t kMaxObjects = 100000;
  static constexpr std::size_t kMaxValues = 5000000;

  SceneBuilder(Scene& scene, const SceneBuildInputs& inputs, LoadErrors& errors)
      : scene_(scene), in_(inputs), errors_(errors) {}

  // Builds the objects of a list and links the scene.
  void build(const DataValue& objects);

private:
  struct ComponentRecord {
    Component* component;
    const ComponentType* type;
    std::vector<DataEntry> properties;
  };
  struct BehaviourRecord {
    Behaviour* behaviour;
    std::string className;
    std::vector<DataEntry> fields;
  };
  struct ObjectRecord {
    SceneObject* object = nullptr;
    std::optional<DataValue> id;
    std::vector<ComponentRecord> components;
    std::vector<BehaviourRecord> behaviours;
    std::vector<ObjectRecord*> children;
  };

  // rename: the name an enclosing prefab instance gives the object, if any.
  ObjectRecord* buildObject(const DataValue& node, SceneObject* parent, const DataValue* rename);
  ObjectRecord* buildInstance(const DataValue& node, SceneObject* parent, const DataValue* rename);
  std::string objectName(const DataValue& node, const DataValue* rename);
  // tag, active, id, transform, components, behaviours, children: the keys that plain
  // objects, instances and overrides share. Changing an instance (change = true), an entry of
  // a component type or behaviour class the object has changes that one instead of adding.
  void apply(ObjectRecord& record, const DataValue& node, bool change);
  void applyTransform(SceneObject& object, const DataValue& transform);
  void applyComponents(ObjectRecord& record, const DataValue& list, bool change);
  void applyBehaviours(ObjectRecord& record, const DataValue& list, bool change);
  void addChildren(ObjectRecord& record, const DataValue& list);
  void applyOverrides(ObjectRecord& root, const DataValue& overrides, std::string_view prefab);
  const JsonDocument* prefab(const DataValue& name, std::string_view& prefabName);
  // Reports the first bound the scene passes and builds nothing more.
  void stop(std::string_view why);
  void link();
  std::string unknownFieldHint(Behaviour& behaviour, std::string_view field) const;

  Scene& scene_;
  const SceneBuildInputs& in_;
  LoadErrors& errors_;
  std::deque<ObjectRecord> records_; // in creation order
  std::deque<DataOrigin> origins_;
  std::map<std::string, std::unique_ptr<JsonDocument>, std::less<>> prefabDocuments_;
  std::vector<std::string_view> prefabStack_;
  DataValue top_; // the scene file's top level
  int depth_ = 0;
  std::size_t objects_ = 0;
  std::size_t values_ = 0;
  bool stopped_ = false;
};

} // namespace engine
