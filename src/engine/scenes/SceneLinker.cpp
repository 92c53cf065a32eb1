/*
 * Turns the names in scene data into pointers and callable closures. addId has to run for the
 * whole scene before references are resolved, because a "#id" finds only what is already in ids_.
 * The lookups report to the shared error list and give null, or leave the entry out, when they
 * fail. Both binding methods go through target, which lets each behaviour describe itself to an
 * OperationFinder and then checks the argument against the kind the operation wants. The closures
 * keep a raw behaviour pointer and a reference to the failure reporter, so both must outlive them.
 */
#include "engine/scenes/SceneLinker.h"

#include "engine/ClassRegistry.h"
#include "engine/FailureReporter.h"
#include "engine/Scene.h"
#include "engine/scenes/DataReading.h"

#include "platform/Behaviour.h"
#include "platform/Sound.h"
#include "platform/Widgets.h"

namespace engine {

namespace {
// Finds one operation of a behaviour by name, and lists them all for messages.
class OperationFinder final : public Fields {
public:
  OperationFinder(Behaviour& behaviour, std::string_view wanted)
      : Fields(behaviour), wanted_(wanted) {}
  // A copy of the first operation with the wanted name; a later one of the same name does not
  // replace it.
  std::optional<Operation> found;
  // Collects the names that do not match too, so that a failed lookup can list the choices.
  std::string names;

protected:
  // Does nothing, since a binding can call operations only.
  void visitField(std::string_view, FieldSlot&) override {}
  void visitOperation(std::string_view name, const Operation& operation) override {
    names.append(names.empty() ? "" : ", ").append(name);
    if (!found && name == wanted_) found = operation;
  }

private:
  // A view, so the text passed in must outlive the finder.
  std::string_view wanted_;
};

// Completes the message about a missing argument, as in "takes a whole number". target returns
// before asking for the words of None.
std::string_view argKindName(ArgKind kind) {
  switch (kind) {
  case ArgKind::Integer:
    return "a whole number";
  case ArgKind::Number:
    return "a number";
  case ArgKind::Text:
    return "a text";
  case ArgKind::None:
    break;
  }
  return "nothing";
}
} // namespace

// The key in ids_ is a view of the string readText points at, not a copy, so that string must stay
// alive for as long as references are looked up.
void SceneLinker::addId(const DataValue& id, SceneObject& object) {
  const std::string* text = readText(id, errors_);
  if (!text) return;
  // An empty id would be matched by the bare reference "#".
  if (text->empty()) {
    reportExpected(errors_, id, "an id that is not empty");
    return;
  }
  // emplace leaves an existing entry alone: the first object keeps the id, and it->second is that
  // object, named in the message.
  auto [it, added] = ids_.emplace(*text, &object);
  if (!added)
    errors_.add(id, cat("duplicate id \"", *text, "\" (\"", it->second->path(), "\" has it too)"));
}

// The start of the text picks the form: '#' for an id, a lone "." or ".." step for a walk from the
// holder, and otherwise a path from the root. A name such as ".hidden" is not relative, since its
// dot is followed by neither the end nor a slash.
SceneObject* SceneLinker::object(const DataValue& reference, SceneObject& holder) {
  const std::string* text = readText(reference, errors_);
  if (!text) return nullptr;
  const std::string_view path = *text;
  if (path.starts_with('#')) {
    auto it = ids_.find(path.substr(1));
    if (it != ids_.end()) return it->second;
    errors_.add(reference, cat("no object with id \"", path.substr(1), "\" in the scene"));
    return nullptr;
  }
  if (path == "." || path == ".." || path.starts_with("./") || path.starts_with("../"))
    return relative(reference, path, holder);
  // An empty path is not looked up at all; it falls through to the error below.
  if (SceneObject* found = path.empty() ? nullptr : scene_.find(path)) return found;
  errors_.add(reference, cat("no object \"", *text,
                             "\" in the scene (expected a path from the scene root, \"#id\", or "
                             "a path starting with \"./\" or \"../\")"));
  return nullptr;
}

// Walks one part at a time from the holder. With the holder at "A/B", "../C" moves to A and then
// to A's child C. Empty parts are skipped, so doubled or trailing slashes do no harm.
SceneObject* SceneLinker::relative(const DataValue& reference, std::string_view path,
                                   SceneObject& holder) {
  const std::string_view whole = path;
  SceneObject* at = &holder;
  while (!path.empty()) {
    const auto slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    // After the last part the rest becomes empty, which ends the loop.
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    if (part == "." || part.empty()) continue;
    if (part == "..") {
      // From an object without a parent even "../Other" fails here, so its neighbours need an id
      // or a path from the root.
      if (!at->parent()) {
        errors_.add(reference, cat("\"", whole, "\" goes above \"", holder.path(),
                                   "\" to beyond the scene root"));
        return nullptr;
      }
      at = at->parent();
      continue;
    }
    SceneObject* next = nullptr;
    // The first child with the name wins; a later sibling of the same name cannot be reached by
    // such a path.
    for (SceneObject* child : at->children())
      if (child->name() == part) {
        next = child;
        break;
      }
    if (!next) {
      errors_.add(reference, cat("no object \"", whole, "\" from \"", holder.path(), "\" (\"",
                                 at->path(), "\" has no child \"", part, "\")"));
      return nullptr;
    }
    at = next;
  }
  return at;
}

Asset* SceneLinker::asset(const DataValue& reference, std::optional<AssetKind> kind) {
  const std::string* text = readText(reference, errors_);
  if (!text) return nullptr;
  std::string_view name = *text;
  // An optional kind in front: "sprite:drive_on".
  if (const auto colon = name.find(':'); colon != std::string_view::npos) {
    // Only a known kind in front of the colon is cut off. With any other text there, the whole
    // string, colon included, remains the asset's name.
    for (AssetKind k :
         {AssetKind::Sprite, AssetKind::Texture, AssetKind::Material, AssetKind::Sound}) {
      if (name.substr(0, colon) != assetKindName(k)) continue;
      // The prefix may repeat the kind the caller demands but not change it.
      if (kind && *kind != k) {
        errors_.add(reference, cat("expected a ", assetKindName(*kind), ", got the ",
                                   assetKindName(k), " \"", *text, "\""));
        return nullptr;
      }
      kind = k;
      name = name.substr(colon + 1);
      break;
    }
  }
  if (kind) {
    if (Asset* found = assets_.find(*kind, name)) return found;
  } else {
    // Without a kind, this order decides between assets that share a name: a sprite hides a
    // texture, and so on down to sounds.
    for (AssetKind k :
         {AssetKind::Sprite, AssetKind::Texture, AssetKind::Material, AssetKind::Sound})
      if (Asset* found = assets_.find(k, name)) return found;
  }
  errors_.add(reference, cat("unknown ", kind ? assetKindName(*kind) : "asset", " \"", name,
                             "\" (not in the scene's assets nor in assets.json)"));
  return nullptr;
}

// Checks from the outside in: the binding's shape, its class, then the object, the operation and
// last the argument. Each failure is reported where it is found and gives nullopt.
std::optional<SceneLinker::Target> SceneLinker::target(const DataValue& binding,
                                                       SceneObject& holder, bool valueBinding) {
  if (!checkObject(binding, {"target", "call", "class", "arg"}, "a binding", errors_))
    return std::nullopt;
  const nlohmann::json& j = binding.json();
  const auto* targetRef = member(j, "target");
  const auto* call = member(j, "call");
  if (!targetRef || !call) {
    errors_.add(binding, "a binding needs \"target\" (an object) and \"call\" (an operation)");
    return std::nullopt;
  }
  // Neither result is tested until the class has been read, so one load can report a bad target,
  // call and class together.
  SceneObject* object = this->object(binding.at(*targetRef), holder);
  const std::string* callName = readText(binding.at(*call), errors_);
  const std::string* className = nullptr;
  if (const auto* c = member(j, "class")) {
    className = readText(binding.at(*c), errors_);
    if (!className) return std::nullopt;
    if (!registry_.has(*className)) {
      errors_.add(binding.at(*c), cat("unknown behaviour class \"", *className, "\""));
      return std::nullopt;
    }
  }
  if (!object || !callName) return std::nullopt;

  Target found;
  std::string offered;
  // Tells an object that lacks the named class from one that has it but not the operation, which
  // get different messages.
  bool classSeen = false;
  for (const auto& b : object->behaviours()) {
    const Behaviour& behaviour = *b;
    // The name comes from the behaviour's own dynamic type, so naming a base class does not select
    // a class derived from it.
    if (className && registry_.nameOf(typeid(behaviour)) != *className) continue;
    classSeen = true;
    OperationFinder finder(*b, *callName);
    b->describe(finder);
    if (!finder.names.empty()) offered.append(offered.empty() ? "" : ", ").append(finder.names);
    // The first behaviour that offers the operation is taken; "class" is the way to reach a later
    // one.
    if (finder.found) {
      found.behaviour = b.get();
      found.operation = std::move(*finder.found);
      break;
    }
  }
  if (!found.behaviour) {
    if (className && !classSeen)
      errors_.add(binding.at(*targetRef),
                  cat("object \"", object->path(), "\" has no ", *className, " behaviour"));
    else
      errors_.add(binding.at(*call),
                  cat("unknown operation \"", *callName, "\" on \"", object->path(),
                      "\" (its operations: ", offered.empty() ? "none" : offered, ")"));
    return std::nullopt;
  }
  found.call = *callName;

  const auto* arg = member(j, "arg");
  const ArgKind wanted = found.operation.arg;
  if (wanted == ArgKind::None) {
    if (arg) {
      errors_.add(binding.at(*arg), cat("\"", *callName, "\" takes no argument"));
      return std::nullopt;
    }
    return found;
  }
  if (!arg) {
    // The slider supplies the number at call time. If "arg" is given, this is skipped and the
    // operation receives that constant wherever the slider stands. An operation that takes a whole
    // number or a text still needs its "arg".
    if (valueBinding && wanted == ArgKind::Number) {
      found.takesValue = true;
      return found;
    }
    errors_.add(binding,
                cat("\"", *callName, "\" takes ", argKindName(wanted), ": give it as \"arg\""));
    return std::nullopt;
  }
  const DataValue argValue = binding.at(*arg);
  if (wanted == ArgKind::Integer) {
    auto v = readInteger(argValue, errors_);
    if (!v) return std::nullopt;
    found.arg = *v;
  } else if (wanted == ArgKind::Number) {
    auto v = readNumber(argValue, errors_);
    if (!v) return std::nullopt;
    found.arg = static_cast<float>(*v);
  } else {
    const std::string* v = readText(argValue, errors_);
    if (!v) return std::nullopt;
    found.arg = *v;
  }
  return found;
}

// Entries that target refuses are left out, so the result can be shorter than the list.
std::vector<Button::Binding> SceneLinker::bindings(const DataValue& list, SceneObject& holder) {
  std::vector<Button::Binding> made;
  if (!list.json().is_array()) {
    reportExpected(errors_, list, "a list of bindings [{\"target\": ..., \"call\": ...}]");
    return made;
  }
  FailureReporter& failures = scene_.app().failures;
  for (const auto& entry : list.json()) {
    auto t = target(list.at(entry), holder, false);
    if (!t) continue;
    // Has to come before the closure, which moves t and its call name away.
    scene_.noteBoundCall({&holder, t->behaviour, t->call});
    // The closure owns the operation and its argument; only the behaviour is referred to from
    // outside.
    made.emplace_back([&failures, t = std::move(*t)] {
      failures.guard(t.behaviour, t.call, [&] { t.operation.call(t.arg); });
    });
  }
  return made;
}

std::vector<Slider::Listener> SceneLinker::valueBindings(const DataValue& list,
                                                         SceneObject& holder) {
  std::vector<Slider::Listener> made;
  if (!list.json().is_array()) {
    reportExpected(errors_, list, "a list of bindings [{\"target\": ..., \"call\": ...}]");
    return made;
  }
  FailureReporter& failures = scene_.app().failures;
  for (const auto& entry : list.json()) {
    auto t = target(list.at(entry), holder, true);
    if (!t) continue;
    scene_.noteBoundCall({&holder, t->behaviour, t->call});
    // takesValue, settled while linking, decides between the slider's current value and the fixed
    // argument.
    made.emplace_back([&failures, t = std::move(*t)](float value) {
      failures.guard(t.behaviour, t.call,
                     [&] { t.operation.call(t.takesValue ? OperationArg(value) : t.arg); });
    });
  }
  return made;
}

} // namespace engine
