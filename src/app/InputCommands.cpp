#include "app/ScriptArgs.h"
#include "app/StandardCommands.h"

#include "engine/ui/UiLayout.h"
#include "engine/vehicles/DrivingControl.h"

#include "platform/Behaviour.h"
#include "platform/Widgets.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace app {

namespace {

// The button a press or hold of the target reaches; throws TargetError when a player could not
// press it, so that a script cannot pass by pressing a hidden button (call runs an operation
// directly where a script means to).
Button& pressableButton(ScriptRunner& r, const ScriptLine& l) {
  Button& b = component<Button>(r, l.args[0], "Button");
  if (const std::string why = whyNotPressable(b); !why.empty())
    throw TargetError(b.object().path() + " cannot be pressed: " + why);
  return b;
}

// What hold holds, so that release lets go of it: a plain button by the scene it was held in
// (driving controls are held as their input, which outlives scenes).
struct HeldButtons {
  struct Held {
    const engine::Scene* scene;
    const Button* button;
  };
  std::vector<Held> held;
  // Forgets what was held in scenes that are gone (a press never carries over to the next).
  void keepScene(const engine::Scene* scene) {
    std::erase_if(held, [scene](const Held& h) { return h.scene != scene; });
  }
};

} // namespace

void addInputCommands(ScriptRunner& runner) {
  runner.addCommand("press", plainCommand(1, 1, [](const ScriptLine& l, ScriptRunner& r) {
                      pressableButton(r, l).click();
                    }));

  // An on-screen driving control (the accelerator) is held as its driving input, so that its
  // bindings run as they do for every way of working it, from the next physics step on. Hold
  // refuses what press refuses; release lets go of what the script holds, also after it was
  // hidden (a finger lifted off), and refuses a button that is not held.
  auto held = std::make_shared<HeldButtons>();
  runner.addCommand("hold", plainCommand(1, 1, [held](const ScriptLine& l, ScriptRunner& r) {
                      Button& b = pressableButton(r, l);
                      if (const auto* c = b.object().get<engine::DrivingControl>()) {
                        r.inputs().press(c->input);
                        return;
                      }
                      held->keepScene(r.runtime().scene());
                      held->held.push_back({r.runtime().scene(), &b});
                      b.press();
                    }));
  runner.addCommand("release", plainCommand(1, 1, [held](const ScriptLine& l, ScriptRunner& r) {
                      Button& b = component<Button>(r, l.args[0], "Button");
                      if (const auto* c = b.object().get<engine::DrivingControl>()) {
                        if (!r.inputs().held(c->input))
                          throw TargetError(b.object().path() + " is not held");
                        r.inputs().release(c->input);
                        return;
                      }
                      held->keepScene(r.runtime().scene());
                      auto& list = held->held;
                      const auto it = std::find_if(list.begin(), list.end(), [&](const auto& h) {
                        return h.scene == r.runtime().scene() && h.button == &b;
                      });
                      if (it == list.end())
                        throw TargetError(b.object().path() + " is not held (hold it first)");
                      list.erase(it);
                      b.release(); // runs its bindings only where it still shows
                    }));

  runner.addCommand("call", plainCommand(1, 2, [](const ScriptLine& l, ScriptRunner& r) {
                      const std::string& written = l.args[0];
                      auto parts = splitOutsideQuotes(written, '.');
                      if (parts.size() < 2) throw ScriptMalformed("call needs TARGET.OPERATION");
                      const std::string op(parts.back());
                      const std::string target(written.substr(0, written.size() - op.size() - 1));
                      Target t = r.targets().resolve(target);
                      Behaviour* owner = nullptr;
                      std::unique_ptr<Operation> operation;
                      auto tryBehaviour = [&](Behaviour* b) {
                        if (!b || operation) return;
                        if (auto found = TargetResolver::operationOf(*b, op)) {
                          operation = std::move(found);
                          owner = b;
                        }
                      };
                      tryBehaviour(t.behaviour);
                      if (t.object)
                        for (auto& b : t.object->behaviours())
                          tryBehaviour(b.get());
                      if (!operation) throw TargetError(target + " has no operation " + op);
                      OperationArg arg;
                      const bool given = l.args.size() > 1;
                      switch (operation->arg) {
                      case ArgKind::None:
                        if (given) throw ScriptMalformed(op + " takes no argument");
                        break;
                      case ArgKind::Integer: {
                        if (!given) throw ScriptMalformed(op + " needs a whole number");
                        arg = wholeNumber(l, 1, op);
                        break;
                      }
                      case ArgKind::Number:
                        if (!given) throw ScriptMalformed(op + " needs a number");
                        arg = floatNumber(l, 1);
                        break;
                      case ArgKind::Text:
                        if (!given) throw ScriptMalformed(op + " needs a text");
                        arg = unquote(l.args[1]);
                        break;
                      }
                      r.runtime().failures().guard(owner, op, [&] { operation->call(arg); });
                    }));

  auto pointer = [](bool down) {
    return [down](const ScriptLine& l, ScriptRunner& r) {
      glm::vec2 at = r.runtime().input().pointerPosition();
      if (!l.args.empty()) at = {floatNumber(l, 0), floatNumber(l, 1)};
      r.runtime().pointer(down, at);
    };
  };
  ScriptCommand pointerDown = plainCommand(2, 2, pointer(true));
  pointerDown.check = floatsAt({0, 1});
  runner.addCommand("pointer down", pointerDown);
  ScriptCommand pointerMove = plainCommand(2, 2, [](const ScriptLine& l, ScriptRunner& r) {
    // The frame's horizontal motion becomes "Mouse X" (0.1 per pixel) on the pointer path.
    r.runtime().pointer(r.runtime().input().pointerHeld(), {floatNumber(l, 0), floatNumber(l, 1)});
  });
  pointerMove.check = floatsAt({0, 1});
  runner.addCommand("pointer move", pointerMove);
  runner.addCommand("pointer up", plainCommand(0, 0, pointer(false)));

  // A click at the centre of the target as drawn, pressed and let go through the pointer
  // path: what covers that place gets it, and a hidden or non-interactable button is not
  // pressed.
  runner.addCommand("click", plainCommand(1, 1, [](const ScriptLine& l, ScriptRunner& r) {
                      SceneObject& o = r.targets().object(l.args[0]);
                      const glm::ivec2 screen = r.runtime().screenSize();
                      const auto placed = engine::placedOf(o, screen);
                      if (!placed) throw TargetError(o.path() + " is not under a Canvas");
                      const glm::vec2 c = placed->centre();
                      const glm::vec2 at{c.x, static_cast<float>(screen.y) - c.y};
                      if (r.runtime().input().pointerHeld()) r.runtime().pointer(false, at);
                      r.runtime().pointer(true, at);
                      r.runtime().pointer(false, at);
                    }));

  auto key = [](bool down) {
    ScriptCommand c;
    c.minArgs = c.maxArgs = 1;
    c.prelude = true;
    c.check = [](const ScriptLine& l, const ScriptRunner&) {
      if (!engine::drivingInputNamed(l.args[0]))
        throw ScriptMalformed("no driving control named \"" + l.args[0] + "\"");
    };
    c.run = [down](const ScriptLine& l, ScriptRunner& r) {
      const auto input = *engine::drivingInputNamed(l.args[0]);
      if (down)
        r.inputs().press(input);
      else
        r.inputs().release(input);
    };
    return c;
  };
  runner.addCommand("key down", key(true));
  runner.addCommand("key up", key(false));
}

} // namespace app
