/*
 * Builds scene objects from JSON in two passes. The first walks the data recursively, creates
 * objects, components and behaviours at once, and stores ids, component properties and behaviour
 * fields in records_ as unread values. A prefab instance builds the prefab's root the same way,
 * then applies its own keys and overrides to the same records, so the outer layer comes last. The
 * second pass, link(), registers the ids and only then reads the stored values. Records, origins
 * and prefab documents must stay in place until it ends, because values and records point to them.
 */
#include "engine/scenes/SceneBuilder.h"

#include "engine/ClassRegistry.h"
#include "engine/Scene.h"
#include "engine/scenes/ComponentTypes.h"
#include "engine/scenes/DataReading.h"
#include "engine/scenes/FieldFiller.h"
#include "engine/scenes/LoadErrors.h"
#include "engine/scenes/SceneLinker.h"

#include "platform/Behaviour.h"

#include <algorithm>
#include <array>

namespace engine {

namespace {
constexpr std::array<std::string_view, 8> kObjectKeys = {
    "name", "tag", "active", "id", "transform", "children", "components", "behaviours"};
// An instance takes all the keys of a plain object, plus "prefab" and "override".
constexpr std::array<std::string_view, 10> kInstanceKeys = {
    "prefab",    "name",     "tag",        "active",     "id",
    "transform", "children", "components", "behaviours", "override"};
// There is no "name", since overrides find children by name, and no "override": a deeper child is
// reached with a longer path such as "Body/Door".
constexpr std::array<std::string_view, 7> kOverrideKeys = {
    "tag", "active", "id", "transform", "children", "components", "behaviours"};

// Lists a behaviour's field names, for the hint of an unknown field.
class FieldNames final : public Fields {
public:
  using Fields::Fields;
  // These are views, not copies, so the names that describe() passes must outlive that call: the
  // hint is put together after it returns.
  std::vector<std::string_view> names;

protected:
  void visitField(std::string_view name, FieldSlot&) override { names.push_back(name); }
  bool wantsOperations() const override { return false; }
};

// Counts the fewest single-character insertions, removals and replacements that turn a into b,
// keeping one row of the table at a time. "sped" and "speed" give 1, equal texts give 0, and an
// empty a gives b.size().
std::size_t editDistance(std::string_view a, std::string_view b) {
  std::vector<std::size_t> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j)
    row[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    // diagonal holds the previous row's value at j - 1, which row[j - 1] has lost by the time it
    // is needed; above saves row[j] for the next step before it is overwritten.
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}
} // namespace

// objects must have an origin with a document, as both are dereferenced before any check. top_ has
// to be set before the first object is built, because stop() reports there.
void SceneBuilder::build(const DataValue& objects) {
  top_ = {&objects.origin->document->root(), objects.origin};
  values_ = objects.origin->document->valueCount();
  if (!objects.json().is_array()) {
    reportExpected(errors_, objects, "a list of objects [...]");
    return;
  }
  for (const auto& node : objects.json())
    buildObject(objects.at(node), nullptr, nullptr);
  // Runs even after errors or a stop, so that bad references among the objects that were built are
  // reported in the same load.
  link();
}

// A name from an enclosing instance wins, and the node's own is then not read. "/" is refused
// because it separates the names in override and reference paths. A failure is reported and gives
// an empty name.
std::string SceneBuilder::objectName(const DataValue& node, const DataValue* rename) {
  DataValue given;
  if (rename) {
    given = *rename;
  } else if (const auto* n = member(node.json(), "name")) {
    given = node.at(*n);
  } else {
    errors_.add(node, "an object needs a \"name\"");
    return {};
  }
  const std::string* name = readText(given, errors_);
  if (!name) return {};
  if (name->empty() || name->find('/') != std::string::npos) {
    reportExpected(errors_, given, "a name that is not empty and has no \"/\"");
    return {};
  }
  return *name;
}

SceneBuilder::ObjectRecord* SceneBuilder::buildObject(const DataValue& node, SceneObject* parent,
                                                      const DataValue* rename) {
  if (!node.json().is_object()) {
    reportExpected(errors_, node, "an object {\"name\": ...} or {\"prefab\": ...}");
    return nullptr;
  }
  if (stopped_) return nullptr;
  // Top-level objects are built at depth_ 0, so with a limit of 100 an object at depth_ 99 is
  // still built and its children are refused.
  if (depth_ >= kMaxObjectDepth) {
    errors_.add(node, cat("objects nested more than ", std::to_string(kMaxObjectDepth),
                          " deep (children and prefab instances)"));
    return nullptr;
  }
  if (node.json().contains("prefab")) return buildInstance(node, parent, rename);
  if (objects_ >= kMaxObjects) {
    stop(cat("the scene has more than ", std::to_string(kMaxObjects),
             " objects once prefab instances are counted"));
    return nullptr;
  }
  ++objects_;
  // The result is not used: an unknown key is reported, but the object is built anyway so that
  // errors in its components and children show up too.
  checkObject(node, kObjectKeys, "an object", errors_);
  // A deque does not move its elements when it grows at the end, so this reference and the
  // pointers in children hold while apply() adds further records.
  ObjectRecord& record = records_.emplace_back();
  record.object = &scene_.create(objectName(node, rename), parent, true);
  ++depth_;
  apply(record, node, false);
  --depth_;
  return &record;
}

// After this buildObject() returns null for every further node, so loops over children run out
// without building, and later limits add no second message.
void SceneBuilder::stop(std::string_view why) {
  if (!stopped_) errors_.add(top_, why);
  stopped_ = true;
}

SceneBuilder::ObjectRecord* SceneBuilder::buildInstance(const DataValue& node, SceneObject* parent,
                                                        const DataValue* rename) {
  checkObject(node, kInstanceKeys, "a prefab instance", errors_);
  std::string_view prefabName;
  const JsonDocument* document = prefab(node.at(node.json().at("prefab")), prefabName);
  if (!document) return nullptr;
  // The whole document counts again for each instance although it is parsed once: a prefab of
  // 1,000 values placed 200 times adds 200,000.
  values_ += document->valueCount();
  if (values_ > kMaxValues) {
    stop(cat("the scene has more than ", std::to_string(kMaxValues),
             " values of scene data once prefab instances are counted"));
    return nullptr;
  }
  // The outermost instance names the object.
  const nlohmann::json* ownNameNode = rename ? nullptr : member(node.json(), "name");
  const DataValue ownName = ownNameNode ? node.at(*ownNameNode) : DataValue{};
  // If the scene places a prefab as "Taxi" and that prefab's root is itself an instance named
  // "Chassis", rename is already set at the inner level and the object is called "Taxi". ownName
  // is a local, so the pointer is good only until this method returns.
  if (ownNameNode) rename = &ownName;
  // Each instance gets its own origin, which ties values of the shared document to the node that
  // placed them. Stored values keep a pointer to it until link(), hence the deque.
  const DataOrigin& inner = origins_.emplace_back(DataOrigin{document, node.node, node.origin});
  prefabStack_.push_back(prefabName);
  ObjectRecord* record = buildObject({&document->root(), &inner}, parent, rename);
  // Popped before the instance's own keys are applied: children added there belong to the
  // enclosing data, so an instance may add another instance of the same prefab as its child.
  prefabStack_.pop_back();
  if (!record) return nullptr;
  // What the instance adds or changes lies one object further in.
  ++depth_;
  apply(*record, node, true);
  // Overrides follow the instance's own keys, so a path can also name a child that this instance
  // has just added.
  if (const auto* o = member(node.json(), "override"))
    applyOverrides(*record, node.at(*o), prefabName);
  --depth_;
  return record;
}

// Finds a prefab's document and loads it on first use. prefabName is set to a view of the key in
// prefabDocuments_; std::map keeps its keys in place, so the view can stay on prefabStack_ while
// other prefabs load.
const JsonDocument* SceneBuilder::prefab(const DataValue& name, std::string_view& prefabName) {
  const std::string* text = readText(name, errors_);
  if (!text) return nullptr;
  // The stack holds the prefabs now being built, outermost first. If A contains B and B contains
  // A, it is [A, B] when A comes up again, and the recursion ends here.
  if (std::find(prefabStack_.begin(), prefabStack_.end(), *text) != prefabStack_.end()) {
    errors_.add(name, cat("prefab \"", *text, "\" contains an instance of itself"));
    return nullptr;
  }
  auto cached = prefabDocuments_.find(*text);
  if (cached == prefabDocuments_.end()) {
    auto file = in_.prefabs.find(*text);
    if (file == in_.prefabs.end()) {
      std::string known;
      for (const auto& [known_name, path] : in_.prefabs)
        known.append(known.empty() ? "" : ", ").append(known_name);
      errors_.add(name, cat("unknown prefab \"", *text, "\" (no prefabs/", *text,
                            ".json; prefabs: ", known.empty() ? "none" : known, ")"));
      return nullptr;
    }
    // A prefab that fails to parse is reported once and stays null for this build.
    cached = prefabDocuments_
                 .emplace(*text, JsonDocument::load(file->second,
                                                    cat("prefabs/", file->first, ".json"), errors_))
                 .first;
  }
  prefabName = cached->first;
  return cached->second.get();
}

// Can run several times on one record: for the prefab's root, for the instance around it, then for
// overrides from outer levels. Keys that are absent leave the earlier layer's value alone.
void SceneBuilder::apply(ObjectRecord& record, const DataValue& node, bool change) {
  const nlohmann::json& j = node.json();
  SceneObject& object = *record.object;
  if (const auto* tag = member(j, "tag"))
    if (const std::string* t = readText(node.at(*tag), errors_)) object.setTag(*t);
  if (const auto* active = member(j, "active"))
    if (auto a = readFlag(node.at(*active), errors_)) object.setActive(*a);
  // Only remembered here, so an instance's id replaces the one from its prefab before link()
  // registers either.
  if (const auto* id = member(j, "id")) record.id = node.at(*id);
  if (const auto* t = member(j, "transform")) applyTransform(object, node.at(*t));
  if (const auto* c = member(j, "components")) applyComponents(record, node.at(*c), change);
  if (const auto* b = member(j, "behaviours")) applyBehaviours(record, node.at(*b), change);
  if (const auto* c = member(j, "children")) addChildren(record, node.at(*c));
}

// Each part is set on its own: an override with only "position" keeps the prefab's rotation and
// scale. Rotation is given in degrees.
void SceneBuilder::applyTransform(SceneObject& object, const DataValue& transform) {
  if (!checkObject(transform, {"position", "rotation", "scale"}, "a transform", errors_)) return;
  const nlohmann::json& j = transform.json();
  if (const auto* p = member(j, "position"))
    if (auto v = readVec3(transform.at(*p), errors_)) object.setLocalPosition(*v);
  if (const auto* r = member(j, "rotation"))
    if (auto v = readVec3(transform.at(*r), errors_))
      object.setLocalRotation(rotationFromDegrees(*v));
  if (const auto* s = member(j, "scale"))
    if (auto v = readVec3(transform.at(*s), errors_)) object.setLocalScale(*v);
}

void SceneBuilder::applyComponents(ObjectRecord& record, const DataValue& list, bool change) {
  if (!list.json().is_array()) {
    reportExpected(errors_, list, "a list of components [{\"type\": ...}]");
    return;
  }
  for (const auto& node : list.json()) {
    const DataValue entry = list.at(node);
    const nlohmann::json* typeNode = node.is_object() ? member(node, "type") : nullptr;
    if (!typeNode) {
      reportExpected(errors_, entry, "a component {\"type\": ...}");
      continue;
    }
    const std::string* typeName = readText(entry.at(*typeNode), errors_);
    if (!typeName) continue;
    const ComponentType* type = in_.components.find(*typeName);
    if (!type) {
      errors_.add(entry.at(*typeNode), cat("unknown component type \"", *typeName,
                                           "\" (known: ", in_.components.names(), ")"));
      continue;
    }
    auto it = std::find_if(record.components.begin(), record.components.end(),
                           [type](const ComponentRecord& c) { return c.type == type; });
    // A plain object adds a component for each entry, even two of one type. With change set, the
    // first component of that type is changed, and a second entry of the same type changes that
    // same one again.
    if (!change) it = record.components.end();
    if (it == record.components.end()) {
      record.components.push_back({&type->addTo(*record.object), type, {}});
      it = std::prev(record.components.end());
    }
    for (auto p = node.begin(); p != node.end(); ++p) {
      if (p.key() == "type") continue;
      // Names can be checked now because the type lists its properties; the values wait for
      // link(), as they may refer to objects that do not exist yet.
      if (type->propertyIndex(p.key()) < 0) {
        errors_.add(entry.at(*p), cat("unknown property \"", p.key(), "\" of ", type->name(),
                                      " (it has: ", type->propertyNames(), ")"));
        continue;
      }
      setEntry(it->properties, p.key(), entry.at(*p));
    }
  }
}

void SceneBuilder::applyBehaviours(ObjectRecord& record, const DataValue& list, bool change) {
  if (!list.json().is_array()) {
    reportExpected(errors_, list, "a list of behaviours [{\"class\": ...}]");
    return;
  }
  for (const auto& node : list.json()) {
    const DataValue entry = list.at(node);
    if (!checkObject(entry, {"class", "fields", "enabled"}, "a behaviour", errors_)) continue;
    const nlohmann::json* classNode = member(node, "class");
    if (!classNode) {
      errors_.add(entry, "a behaviour needs a \"class\"");
      continue;
    }
    const std::string* className = readText(entry.at(*classNode), errors_);
    if (!className) continue;
    auto it =
        std::find_if(record.behaviours.begin(), record.behaviours.end(),
                     [className](const BehaviourRecord& b) { return b.className == *className; });
    // As with components, a plain object may hold one class twice, while a change goes to the
    // first behaviour of that class and adds one only if there is none.
    if (!change) it = record.behaviours.end();
    if (it == record.behaviours.end()) {
      auto made = in_.registry.create(*className);
      if (!made) {
        errors_.add(entry.at(*classNode), cat("unknown behaviour class \"", *className, "\""));
        continue;
      }
      Behaviour& added = scene_.addBehaviour(*record.object, std::move(made));
      record.behaviours.push_back({&added, *className, {}});
      it = std::prev(record.behaviours.end());
    }
    if (const auto* enabled = member(node, "enabled"))
      if (auto e = readFlag(entry.at(*enabled), errors_)) it->behaviour->setEnabled(*e);
    if (const auto* fields = member(node, "fields")) {
      if (!fields->is_object()) {
        reportExpected(errors_, entry.at(*fields), "an object of field names and values");
        continue;
      }
      // Field names are not checked here: they are known only through describe(), which link()
      // calls.
      for (auto f = fields->begin(); f != fields->end(); ++f)
        setEntry(it->fields, f.key(), entry.at(*f));
    }
  }
}

// A child that fails to build is left out of the record, and its siblings are still built.
// Overrides search this list, so they cannot reach a child that is missing from it.
void SceneBuilder::addChildren(ObjectRecord& record, const DataValue& list) {
  if (!list.json().is_array()) {
    reportExpected(errors_, list, "a list of child objects [...]");
    return;
  }
  for (const auto& node : list.json())
    if (ObjectRecord* child = buildObject(list.at(node), record.object, nullptr))
      record.children.push_back(child);
}

void SceneBuilder::applyOverrides(ObjectRecord& root, const DataValue& overrides,
                                  std::string_view prefab) {
  if (!overrides.json().is_object()) {
    reportExpected(errors_, overrides, "an object of child paths and their changes");
    return;
  }
  for (auto it = overrides.json().begin(); it != overrides.json().end(); ++it) {
    const DataValue change = overrides.at(*it);
    ObjectRecord* target = &root;
    std::string_view path = it.key();
    // Takes one name off the path per round: "Body/Door" gives "Body" with "Door" left, then
    // "Door" with nothing left. Among children of equal name the first is taken, and target turns
    // null when no name matches.
    while (target && !path.empty()) {
      const auto slash = path.find('/');
      const std::string_view part = path.substr(0, slash);
      path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
      ObjectRecord* next = nullptr;
      for (ObjectRecord* child : target->children)
        if (child->object->name() == part) {
          next = child;
          break;
        }
      target = next;
    }
    // An empty path leaves target at the root, which is refused too: the root is changed by the
    // instance's own keys.
    if (!target || target == &root) {
      errors_.add(change, cat("no child \"", it.key(), "\" in the prefab \"", prefab,
                              "\" (expected a path of child names, \"Body/Door\")"));
      continue;
    }
    // Checked ahead of the key list so that "name" gets this message instead of the one for
    // unknown keys.
    if (change.json().is_object() && change.json().contains("name")) {
      errors_.add(change.at(change.json().at("name")),
                  "a child's name cannot be changed by an override");
      continue;
    }
    if (!checkObject(change, kOverrideKeys, "an override", errors_)) continue;
    apply(*target, change, true);
  }
}

std::string SceneBuilder::unknownFieldHint(Behaviour& behaviour, std::string_view field) const {
  FieldNames names(behaviour);
  behaviour.describe(names);
  if (names.names.empty()) return " (it has no fields)";
  std::string_view closest;
  // The allowed distance grows with the length of the field: "sped" has 4 letters, so best starts
  // at 4 / 3 + 1 = 2, and "speed" at distance 1 is suggested. Of equally close names the last one
  // wins.
  std::size_t best = field.size() / 3 + 1;
  for (std::string_view name : names.names)
    if (const std::size_t d = editDistance(field, name); d <= best) {
      best = d;
      closest = name;
    }
  if (!closest.empty()) return cat(" (did you mean \"", closest, "\"?)");
  // With more than 12 fields and no close match the message goes without a hint, as the list would
  // be too long to help.
  if (names.names.size() > 12) return {};
  std::string list;
  for (std::string_view name : names.names)
    list.append(list.empty() ? "" : ", ").append(name);
  return cat(" (its fields: ", list, ")");
}

// The order matters: ids are registered for all objects before any property or field is read, so
// "#id" works wherever the target stands in the file. The linker lives only for this call.
void SceneBuilder::link() {
  SceneLinker linker(scene_, in_.registry, in_.assets, errors_);
  for (ObjectRecord& record : records_)
    if (record.id) linker.addId(*record.id, *record.object);
  // Properties are applied in the order in which the component type lists them, whatever their
  // order in the data.
  for (ObjectRecord& record : records_)
    for (ComponentRecord& component : record.components)
      for (const auto& property : component.type->properties())
        for (const DataEntry& entry : component.properties)
          if (entry.key == property.name) {
            PropertyReader reader(linker, entry.value, *record.object);
            property.apply(*component.component, reader);
          }
  for (ObjectRecord& record : records_)
    for (BehaviourRecord& b : record.behaviours) {
      FieldFiller filler(*b.behaviour, b.fields, linker);
      b.behaviour->describe(filler);
      // Entries still unused after describe() match no field of the behaviour, which is the first
      // point at which a misspelt field can be noticed.
      for (const DataEntry& entry : b.fields)
        if (!entry.used)
          errors_.add(entry.value, cat("unknown field \"", entry.key, "\" of ", b.className,
                                       unknownFieldHint(*b.behaviour, entry.key)));
    }
}

} // namespace engine
