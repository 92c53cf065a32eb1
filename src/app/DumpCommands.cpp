/*
 * Script commands that print state through the runner and change none of it: the scene's objects,
 * walked depth first from the roots, and the stored preferences. An object's line is printed
 * before those of its children, so order and indentation together show the nesting.
 */
#include "app/PrintableText.h"
#include "app/ScriptArgs.h"
#include "app/StandardCommands.h"

#include "platform/Behaviour.h"

#include <cmath>

namespace app {

namespace {

void dumpObject(const SceneObject& o, int depth,
                const std::function<void(const std::string&)>& out) {
  // Two spaces a level: an object at depth 3 starts after six.
  std::string line(static_cast<std::size_t>(depth) * 2, ' ');
  line += o.name();
  if (o.tag() != "Untagged") line += " #" + o.tag();
  if (!o.activeSelf()) line += " (inactive)";
  for (auto& c : o.components()) {
    // typeid needs the object, not the pointer, to name the concrete component class.
    const Component& component = *c;
    line += " [" + demangledTypeName(typeid(component)) + "]";
  }
  for (auto& b : o.behaviours())
    line += " <" + b->className() + (b->enabled() ? "" : " disabled") + ">";
  out(line);
  // A removed child is left out with everything below it; an inactive one is still printed, with
  // its mark.
  for (const SceneObject* child : o.children())
    if (!child->removed()) dumpObject(*child, depth + 1, out);
}

} // namespace

void addDumpCommands(ScriptRunner& runner) {
  runner.addCommand("dump tree", plainCommand(0, 0, [](const ScriptLine&, ScriptRunner& r) {
                      // Without a scene the command prints nothing and still passes.
                      if (!r.runtime().scene()) return;
                      for (const SceneObject* root : r.runtime().scene()->roots())
                        if (!root->removed())
                          dumpObject(*root, 0, [&](const std::string& s) { r.print(s); });
                    }));
  runner.addCommand("dump prefs", plainCommand(0, 0, [](const ScriptLine&, ScriptRunner& r) {
                      for (const auto& [k, v] : r.runtime().prefs().entries()) {
                        // Escaped as --dump-prefs prints them.
                        if (const int* i = std::get_if<int>(&v))
                          r.print(printableText(k) + " = " + std::to_string(*i));
                        else
                          r.print(printableText(k) + " = " +
                                  printableText(std::get<std::string>(v)));
                      }
                    }));
}

} // namespace app
