/*
 * Finds the object, behaviour or field that a target text names in the loaded scene. resolve
 * splits the text at | and tries each alternative with resolveOne, which treats it as a tag, a
 * class or a path from the roots. Tags and classes pass what follows them to applySelectors, which
 * moves the Target on one step at a time. Failures travel as TargetError, and resolve gathers
 * them. Quotes protect separators inside names, so text must be split before unquote removes them.
 */
#include "app/Targets.h"

#include "engine/physics/DrivenVehicle.h"

#include "platform/Behaviour.h"

#include <cctype>
#include <charconv>
#include <limits>

namespace app {

// The parts are views into text, which must outlive them. Empty parts are kept: a//b gives three
// parts, and an empty text gives one empty part.
std::vector<std::string_view> splitOutsideQuotes(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  bool quoted = false;
  std::size_t begin = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '"') quoted = !quoted;
    if (!quoted && text[i] == separator) {
      parts.push_back(text.substr(begin, i - begin));
      begin = i + 1;
    }
  }
  parts.push_back(text.substr(begin));
  return parts;
}

std::string unquote(std::string_view text) {
  std::string out;
  for (char c : text)
    if (c != '"') out.push_back(c);
  return out;
}

namespace {

std::size_t findOutsideQuotes(std::string_view text, std::string_view what, std::size_t from = 0) {
  bool quoted = false;
  // Scans from 0 even when from is larger, because the quote marks before from decide whether it
  // lies inside quotes.
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '"') quoted = !quoted;
    if (!quoted && i >= from && text.substr(i, what.size()) == what) return i;
  }
  return std::string_view::npos;
}

// The whole text must be a number: "3" is an index, while "3rd" and an empty text are not.
bool parseIndex(std::string_view text, int& out) {
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && ptr == text.data() + text.size();
}

// Handed to a behaviour's describe, which reports fields to visitField. It keeps a clone of the
// first slot with the wanted name and lists the names it saw. wanted_ is a view, so the finder
// must not outlive the text it was given.
class FieldFinder final : public Fields {
public:
  FieldFinder(Behaviour& b, std::string_view wanted) : Fields(b), wanted_(wanted) {}
  std::optional<engine::Slot> found;
  std::vector<std::string> names;

protected:
  void visitField(std::string_view name, FieldSlot& slot) override {
    names.emplace_back(name);
    if (!found && name == wanted_) found = engine::Slot(slot).clone();
  }
  bool wantsOperations() const override { return false; }

private:
  std::string_view wanted_;
};

// The counterpart for operations: it ignores fields and keeps its own copy of the first operation
// with the wanted name.
class OperationFinder final : public Fields {
public:
  OperationFinder(Behaviour& b, std::string_view wanted) : Fields(b), wanted_(wanted) {}
  std::unique_ptr<Operation> found;

protected:
  void visitField(std::string_view, FieldSlot&) override {}
  void visitOperation(std::string_view name, const Operation& op) override {
    if (!found && name == wanted_) found = std::make_unique<Operation>(op);
  }

private:
  std::string_view wanted_;
};

// Stops at the first character that is not a letter, digit or underscore: Car@Yard gives Car, and
// a text starting with a quote gives nothing. The cast matters because isalnum is undefined for
// negative char values.
std::string identifierPrefix(std::string_view text) {
  std::size_t n = 0;
  while (n < text.size() && (std::isalnum(static_cast<unsigned char>(text[n])) || text[n] == '_'))
    ++n;
  return std::string(text.substr(0, n));
}

} // namespace

// Throws instead of returning null, so the other methods use the scene without testing it.
engine::Scene& TargetResolver::scene() const {
  if (!runtime_.scene()) throw TargetError("no scene is loaded");
  return *runtime_.scene();
}

std::optional<engine::Slot> TargetResolver::fieldOf(Behaviour& behaviour, std::string_view name) {
  FieldFinder finder(behaviour, name);
  behaviour.describe(finder);
  return std::move(finder.found);
}

std::unique_ptr<Operation> TargetResolver::operationOf(Behaviour& behaviour,
                                                       std::string_view name) {
  OperationFinder finder(behaviour, name);
  behaviour.describe(finder);
  return std::move(finder.found);
}

SceneObject* TargetResolver::drivenVehicle() const {
  return engine::drivenVehicle(scene());
}

// Goes down one level for each part and takes the first object of that name that is not removed,
// active or not. It does not go back: of two siblings with the same name, only the first is
// searched for the next part.
SceneObject* TargetResolver::findPath(std::string_view path) const {
  const std::vector<SceneObject*>* level = &scene().roots();
  SceneObject* found = nullptr;
  for (std::string_view part : splitOutsideQuotes(path, '/')) {
    const std::string name = unquote(part);
    // Cleared for each part, so a miss further down returns null and not the parent found before.
    found = nullptr;
    for (SceneObject* candidate : *level)
      if (!candidate->removed() && candidate->name() == name) {
        found = candidate;
        break;
      }
    if (!found) return nullptr;
    level = &found->children();
  }
  return found;
}

// Alternatives are tried from left to right and the first that resolves wins; later ones are not
// looked at. Only when each has failed does it throw, with their messages joined by semicolons.
Target TargetResolver::resolve(std::string_view target) const {
  auto alternatives = splitOutsideQuotes(target, '|');
  std::string errors;
  for (std::string_view alternative : alternatives) {
    try {
      Target t = resolveOne(alternative);
      t.text = std::string(target);
      return t;
    } catch (const TargetError& e) {
      if (!errors.empty()) errors += "; ";
      errors += e.what();
    }
  }
  throw TargetError(errors);
}

SceneObject& TargetResolver::object(std::string_view target) const {
  Target t = resolve(target);
  // A static value or a plain field such as a number leaves no object, so it throws here. A
  // reference field passes, because it stands for the object it refers to.
  if (!t.object) {
    if (t.behaviour) return t.behaviour->object();
    throw TargetError(std::string(target) + " does not name an object");
  }
  return *t.object;
}

Target TargetResolver::resolveOne(std::string_view target) const {
  if (target.empty()) throw TargetError("empty target");
  if (target.front() == '#') return resolveTag(target);
  const std::string prefix = identifierPrefix(target);
  std::string_view rest = target.substr(prefix.size());
  // Lets Name::value through on the strength of its static slot, even when the registry has no
  // class under that prefix.
  const bool statics =
      rest.starts_with("::") && runtime_.registry().staticSlot(prefix, rest.substr(2)).has_value();
  if (!prefix.empty() && (statics || runtime_.registry().has(prefix))) {
    // A class name followed by another character is read as a path, so an object called Car Body
    // is still found when Car is a class. For an object named exactly like a class, quotes force
    // the path reading, since they leave the prefix empty.
    if (rest.empty() || rest.front() == '.' || rest.front() == '@' || rest.starts_with("::") ||
        rest.front() == '[' || rest.front() == '/')
      return resolveClass(prefix, rest, target);
  }
  Target t;
  t.object = findPath(target);
  if (!t.object) throw TargetError("no object at " + std::string(target));
  return t;
}

// Several objects may share a tag, and the active one nearest the driven vehicle wins. With no
// vehicle each distance is 0, and since only a smaller one replaces the best, the first in scene
// order is taken.
Target TargetResolver::resolveTag(std::string_view target) const {
  const std::size_t slash = findOutsideQuotes(target, "/");
  // The # is not part of the tag, hence slash - 1: in #fuel/2 the slash is at 5 and the tag is the
  // 4 characters before it.
  const std::string tag(
      target.substr(1, slash == std::string_view::npos ? target.npos : slash - 1));
  SceneObject* vehicle = drivenVehicle();
  SceneObject* best = nullptr;
  float bestDistance = std::numeric_limits<float>::max();
  for (auto& o : scene().objects()) {
    if (o->removed() || !o->activeInHierarchy() || o->tag() != tag) continue;
    const float d = vehicle ? distance(o->position(), vehicle->position()) : 0.0f;
    if (!best || d < bestDistance) {
      best = o.get();
      bestDistance = d;
    }
  }
  if (!best) throw TargetError("no active object tagged \"" + tag + "\"");
  Target t;
  t.object = best;
  if (slash != std::string_view::npos) applySelectors(t, target.substr(slash));
  return t;
}

// Handles three forms: Class::value gives a static slot and takes no selectors, Class@path looks
// on one object, and Class alone searches the scene.
Target TargetResolver::resolveClass(std::string_view className, std::string_view rest,
                                    std::string_view whole) const {
  Target t;
  if (rest.starts_with("::")) {
    t.field = runtime_.registry().staticSlot(className, rest.substr(2));
    if (!t.field) throw TargetError("no static value " + std::string(whole));
    return t;
  }
  std::string_view selectors = rest;
  if (rest.starts_with("@")) {
    // The path ends at the first dot outside quotes, so an object name with a dot needs them:
    // Car@"Lot.1"/Van.speed looks for Van under Lot.1 and then reads its field speed.
    std::size_t dot = findOutsideQuotes(rest, ".");
    std::string_view path = rest.substr(1, dot == std::string_view::npos ? rest.npos : dot - 1);
    SceneObject* holder = findPath(path);
    if (!holder) throw TargetError("no object at " + std::string(path));
    for (auto& b : holder->behaviours())
      if (b->className() == className) t.behaviour = b.get();
    if (!t.behaviour)
      throw TargetError(std::string(path) + " has no " + std::string(className) + " behaviour");
    selectors = dot == std::string_view::npos ? std::string_view{} : rest.substr(dot);
  } else {
    // A bare class name must lead to one behaviour. A sole one is taken even when inactive; among
    // several, the sole active one is. With two active, or several and none active, the script has
    // to give a path.
    Behaviour* only = nullptr;
    int all = 0;
    int active = 0;
    Behaviour* activeOne = nullptr;
    for (Behaviour* b : scene().behaviours()) {
      if (b->removed() || b->className() != className) continue;
      ++all;
      only = b;
      if (b->object().activeInHierarchy()) {
        ++active;
        activeOne = b;
      }
    }
    if (all == 1)
      t.behaviour = only;
    else if (active == 1)
      t.behaviour = activeOne;
    else if (all == 0)
      throw TargetError("no " + std::string(className) + " in the scene");
    else
      throw TargetError(std::to_string(active) + " active " + std::string(className) +
                        " behaviours; name one as " + std::string(className) + "@path");
  }
  // Set before the selectors run, so that /child works straight after a class name.
  t.object = &t.behaviour->object();
  applySelectors(t, selectors);
  return t;
}

// Selectors after a class or tag: .field  [k]  /k (child k)  /name (child by name).
void TargetResolver::applySelectors(Target& t, std::string_view selectors) const {
  // Each pass takes a kind character and then the word up to the next separator outside quotes.
  // For .wheels[2] the first pass reads the dot and wheels, and the second reads [ and 2, leaving
  // ] for the list branch to check and drop.
  while (!selectors.empty()) {
    const char kind = selectors.front();
    selectors.remove_prefix(1);
    std::size_t end = 0;
    bool quoted = false;
    while (end < selectors.size()) {
      const char c = selectors[end];
      if (c == '"') quoted = !quoted;
      if (!quoted && (c == '.' || c == '[' || c == '/' || c == ']')) break;
      ++end;
    }
    std::string_view word = selectors.substr(0, end);
    selectors.remove_prefix(end);
    if (kind == '.') {
      Behaviour* b = t.behaviour;
      // Serves a behaviour reference whose object is known but whose behaviour was not matched by
      // type: a behaviour on that object that has the wanted field stands in.
      if (!b && t.field && t.field->kind() == FieldKind::Reference &&
          t.field->refTarget() == RefTarget::Behaviour && t.object) {
        for (auto& candidate : t.object->behaviours())
          if (fieldOf(*candidate, word)) b = candidate.get();
      }
      if (!b) throw TargetError("." + std::string(word) + " needs a behaviour before it");
      auto slot = fieldOf(*b, word);
      if (!slot) throw TargetError(b->className() + " has no field " + std::string(word));
      t.field = std::move(slot);
      // The target is now the field and no longer its owner. A further .name works only if the
      // field is a reference that leads to another behaviour; after a number it throws.
      t.behaviour = nullptr;
    } else if (kind == '[') {
      if (selectors.empty() || selectors.front() != ']')
        throw TargetError("missing ] after [" + std::string(word));
      selectors.remove_prefix(1);
      int index = 0;
      if (!parseIndex(word, index) || !t.field || t.field->kind() != FieldKind::List)
        throw TargetError("[" + std::string(word) + "] needs a list field before it");
      if (index < 0 || static_cast<std::size_t>(index) >= t.field->size())
        throw TargetError("the list has " + std::to_string(t.field->size()) + " entries, no [" +
                          std::string(word) + "]");
      t.field = t.field->element(static_cast<std::size_t>(index));
    } else if (kind == '/') {
      if (!t.object) throw TargetError("/" + std::string(word) + " needs an object before it");
      int index = 0;
      SceneObject* child = nullptr;
      // A bare number is a position among the children, counted from 0. A child actually named 2
      // is written "2", because the quotes make parseIndex fail.
      if (parseIndex(word, index)) {
        if (index >= 0 && index < t.object->childCount()) child = t.object->children()[index];
      } else {
        const std::string name = unquote(word);
        for (SceneObject* c : t.object->children())
          if (!c->removed() && c->name() == name) child = c;
      }
      if (!child) throw TargetError(t.object->path() + " has no child " + std::string(word));
      t.object = child;
      // A child is a plain object, so the field and behaviour of the step before must not linger,
      // and continue skips the field handling below.
      t.field.reset();
      t.behaviour = nullptr;
      continue;
    } else {
      throw TargetError("unexpected " + std::string(1, kind) + std::string(word));
    }
    // A reference field means the object it refers to.
    if (t.field && t.field->kind() == FieldKind::Reference) {
      t.object = t.field->referencedObject();
      if (t.field->refTarget() == RefTarget::Behaviour && t.object)
        for (auto& candidate : t.object->behaviours()) {
          // The type names must be equal, so a behaviour of a class derived from the referenced
          // type is not matched here and is left to the search by field name above.
          const Behaviour& behaviour = *candidate;
          if (&behaviour.object() == t.object &&
              demangledTypeName(typeid(behaviour)) == demangledTypeName(t.field->refType()))
            t.behaviour = candidate.get();
        }
    } else if (t.field) {
      // Without this, /child after a plain field would quietly act on the field's owner. A list
      // clears the object too, and an element that is a reference sets it again on the next step.
      t.object = nullptr;
    }
  }
}

} // namespace app
