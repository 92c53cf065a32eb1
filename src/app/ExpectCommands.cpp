/*
 * Script checks on the state of scene objects, widgets, sounds and the event log. Each resolves
 * its target when it runs, reads one live value and throws ExpectFailed with the wanted and the
 * found text on a mismatch; a target of the wrong sort is a TargetError instead. Where arguments
 * can be judged without the scene, a separate check does so. They leave the game as it is, except
 * that a successful expect log moves the runner's log cursor and seals the history up to the
 * matched line.
 */
#include "app/ScriptArgs.h"
#include "app/StandardCommands.h"

#include "engine/ui/UiLayout.h"

#include "platform/Animator.h"
#include "platform/Behaviour.h"
#include "platform/Sound.h"
#include "platform/Widgets.h"

#include <cmath>
#include <string>
#include <vector>

namespace app {

namespace {

// Tells an object that is switched off itself from one that is on but sits below an inactive
// parent, so a failed check shows where to look.
std::string describe(const SceneObject& o) {
  return o.path() + (o.activeInHierarchy()
                         ? " active"
                         : (o.activeSelf() ? " inactive (a parent is inactive)" : " inactive"));
}

// Gives a field the form a script writes it in. For flags, texts and references, expect field
// compares this string itself; for numbers it only serves the failure message. A reference reads
// as the asset's name, else the object's path, else "none".
std::string slotValue(const engine::Slot& slot) {
  switch (slot.kind()) {
  case FieldKind::Number:
  case FieldKind::Integer:
    return formatNumber(slot.number());
  case FieldKind::Flag:
    return slot.number() != 0 ? "true" : "false";
  case FieldKind::Text:
    return slot.text();
  case FieldKind::Reference:
    if (auto* a = slot.referencedAsset()) return a->name();
    if (auto* o = slot.referencedObject()) return o->path();
    return "none";
  case FieldKind::List:
    return "a list of " + std::to_string(slot.size()) + " entries";
  }
  return {};
}

} // namespace

void addExpectCommands(ScriptRunner& runner) {
  runner.addCommand("expect active", plainCommand(1, 1, [](const ScriptLine& l, ScriptRunner& r) {
                      SceneObject& o = r.targets().object(l.args[0]);
                      if (!o.activeInHierarchy())
                        throw ExpectFailed{o.path() + " active", describe(o)};
                    }));
  runner.addCommand("expect inactive", plainCommand(1, 1, [](const ScriptLine& l, ScriptRunner& r) {
                      SceneObject& o = r.targets().object(l.args[0]);
                      if (o.activeInHierarchy())
                        throw ExpectFailed{o.path() + " inactive", describe(o)};
                    }));

  ScriptCommand text;
  text.minArgs = 1;
  text.restIsText = true;
  text.run = [](const ScriptLine& l, ScriptRunner& r) {
    const std::string wanted = textAfterFirstWord(l);
    const Text& t = component<Text>(r, l.args[0], "Text");
    if (t.text() != wanted) throw ExpectFailed{"\"" + wanted + "\"", "\"" + t.text() + "\""};
  };
  runner.addCommand("expect text", text);

  // The kind of the field is known only once the target is resolved, so a wanted value that should
  // be a number is judged here in run, not in a check. The third argument matters to numeric
  // fields alone.
  ScriptCommand field = plainCommand(2, 3, [](const ScriptLine& l, ScriptRunner& r) {
    Target t = r.targets().resolve(l.args[0]);
    if (!t.field) throw TargetError(l.args[0] + " is not a field");
    const engine::Slot& slot = *t.field;
    const std::string wanted = unquote(l.args[1]);
    const std::string found = slotValue(slot);
    switch (slot.kind()) {
    case FieldKind::Number:
    case FieldKind::Integer: {
      double v = 0;
      if (!toNumber(wanted, v)) throw ScriptMalformed("\"" + wanted + "\" is not a number");
      const double tolerance = l.args.size() > 2 ? number(l, 2) : 1e-6;
      // A field at 2.5 passes "2.4 0.2", as 0.1 is within 0.2, but fails plain "2.4", where the
      // tolerance is 1e-6.
      if (std::abs(slot.number() - v) > tolerance)
        throw ExpectFailed{wanted + (l.args.size() > 2 ? " within " + l.args[2] : ""), found};
      return;
    }
    case FieldKind::List:
      // A list can't be matched by value: this fails whatever was wanted, and the message gives
      // the list's length.
      throw ExpectFailed{wanted, found};
    default:
      // Exact comparison: flags are written true or false, and an unset reference is matched by
      // none.
      if (found != wanted) throw ExpectFailed{wanted, found};
    }
  });
  runner.addCommand("expect field", field);

  ScriptCommand interactable = plainCommand(2, 2, [](const ScriptLine& l, ScriptRunner& r) {
    expectFlag(component<Button>(r, l.args[0], "Button").interactable(), flag(l, 1),
               "interactable");
  });
  // The result is dropped; the call is made for its refusal of a word that is no flag.
  interactable.check = [](const ScriptLine& l, const ScriptRunner&) { flag(l, 1); };
  runner.addCommand("expect interactable", interactable);

  // Whether a player could press the button now (what press and hold refuse otherwise).
  ScriptCommand pressable = plainCommand(2, 2, [](const ScriptLine& l, ScriptRunner& r) {
    const Button& b = component<Button>(r, l.args[0], "Button");
    const std::string why = whyNotPressable(b);
    const bool wanted = flag(l, 1);
    // An empty reason means pressable. Wanting true with no reason passes, and so does wanting
    // false with any reason; the other two pairs fail, and the reason is added when there is one.
    if (why.empty() == wanted) return;
    const std::string path = b.object().path();
    throw ExpectFailed{path + (wanted ? " pressable" : " not pressable"),
                       path + (why.empty() ? " pressable" : " not pressable: " + why)};
  });
  pressable.check = [](const ScriptLine& l, const ScriptRunner&) { flag(l, 1); };
  runner.addCommand("expect pressable", pressable);

  runner.addCommand("expect sprite", plainCommand(2, 2, [](const ScriptLine& l, ScriptRunner& r) {
                      const Image& image = component<Image>(r, l.args[0], "Image");
                      const std::string wanted = unquote(l.args[1]);
                      // An image without a sprite reads as "none", so a script can expect that
                      // too.
                      const std::string found = image.sprite() ? image.sprite()->name() : "none";
                      if (found != wanted) throw ExpectFailed{wanted, found};
                    }));

  ScriptCommand position = plainCommand(4, 5, [](const ScriptLine& l, ScriptRunner& r) {
    SceneObject& o = r.targets().object(l.args[0]);
    const Vec3 wanted(floatNumber(l, 1), floatNumber(l, 2), floatNumber(l, 3));
    const double tolerance = l.args.size() > 4 ? number(l, 4) : 1e-3;
    const Vec3 p = o.position();
    // The tolerance is on the straight-line distance, not on each axis: 0.0008 off on all three
    // axes is about 0.0014 away and fails the default 0.001.
    if (distance(p, wanted) > tolerance)
      throw ExpectFailed{formatNumber(wanted.x) + " " + formatNumber(wanted.y) + " " +
                             formatNumber(wanted.z) + " within " + formatNumber(tolerance),
                         formatNumber(p.x) + " " + formatNumber(p.y) + " " + formatNumber(p.z)};
  });
  // The coordinates are checked as floats and the tolerance as a plain number, matching how run
  // reads them.
  position.check = [](const ScriptLine& l, const ScriptRunner& r) {
    floatsAt({1, 2, 3})(l, r);
    numbersAt({4})(l, r);
  };
  runner.addCommand("expect position", position);

  // Screen pixels, origin top-left, y down, for the screen size of the run (--size): the
  // rectangle round the widget as drawn (turned and scaled by its transform and its parents').
  ScriptCommand rect = plainCommand(5, 6, [](const ScriptLine& l, ScriptRunner& r) {
    SceneObject& o = r.targets().object(l.args[0]);
    const auto placed = engine::placedOf(o, r.runtime().screenSize());
    // An object that has no place on the screen is a wrong target, not a failed comparison.
    if (!placed) throw TargetError(o.path() + " is not under a Canvas");
    const auto found = placed->bounds();
    const double wanted[4] = {number(l, 1), number(l, 2), number(l, 3), number(l, 4)};
    const double got[4] = {found.x, found.y, found.width, found.height};
    const double tolerance = l.args.size() > 5 ? number(l, 5) : 0.01;
    std::string w, g;
    bool same = true;
    for (int i = 0; i < 4; ++i) {
      // Each of the four numbers has the tolerance to itself. The loop goes on after a mismatch so
      // that both strings hold all four numbers for the message.
      same = same && std::abs(got[i] - wanted[i]) <= tolerance;
      if (i) {
        w += ' ';
        g += ' ';
      }
      w += formatNumber(wanted[i]);
      g += formatNumber(got[i]);
    }
    if (!same) throw ExpectFailed{w + " within " + formatNumber(tolerance), g};
  });
  rect.check = numbersAt({1, 2, 3, 4, 5});
  runner.addCommand("expect rect", rect);

  ScriptCommand volume = plainCommand(1, 1, [](const ScriptLine& l, ScriptRunner& r) {
    const double found = r.runtime().audio().masterVolume();
    if (std::abs(found - number(l, 0)) > 1e-6) throw ExpectFailed{l.args[0], formatNumber(found)};
  });
  volume.check = numbersAt({0});
  runner.addCommand("expect volume", volume);

  ScriptCommand anim = plainCommand(3, 3, [](const ScriptLine& l, ScriptRunner& r) {
    const Animator& a = component<Animator>(r, l.args[0], "Animator");
    expectFlag(a.getBool(unquote(l.args[1])), flag(l, 2), unquote(l.args[1]));
  });
  anim.check = [](const ScriptLine& l, const ScriptRunner&) { flag(l, 2); };
  runner.addCommand("expect anim", anim);

  ScriptCommand playing = plainCommand(2, 2, [](const ScriptLine& l, ScriptRunner& r) {
    expectFlag(component<Sound>(r, l.args[0], "Sound").playing(), flag(l, 1), "playing");
  });
  playing.check = [](const ScriptLine& l, const ScriptRunner&) { flag(l, 1); };
  runner.addCommand("expect playing", playing);

  ScriptCommand fill = plainCommand(2, 3, [](const ScriptLine& l, ScriptRunner& r) {
    const double found = component<Image>(r, l.args[0], "Image").fillAmount();
    const double tolerance = l.args.size() > 2 ? number(l, 2) : 1e-6;
    if (std::abs(found - number(l, 1)) > tolerance)
      throw ExpectFailed{l.args[1], formatNumber(found)};
  });
  fill.check = numbersAt({1, 2});
  runner.addCommand("expect fill", fill);

  ScriptCommand scene;
  scene.minArgs = 1;
  scene.restIsText = true;
  scene.run = [](const ScriptLine& l, ScriptRunner& r) {
    const std::string wanted = trimmedText(l.rest);
    const std::string found = r.runtime().activeName();
    if (found != wanted) throw ExpectFailed{"scene " + wanted, "scene " + found};
  };
  runner.addCommand("expect scene", scene);

  ScriptCommand log;
  log.minArgs = 1;
  log.restIsText = true;
  log.run = [](const ScriptLine& l, ScriptRunner& r) {
    const std::string wanted = trimmedText(l.rest);
    engine::EventLog& history = r.runtime().events();
    const auto& events = history.events();
    // The cursor counts events from the first of the run; the history may have let go of
    // the oldest.
    const std::uint64_t first = std::max<std::uint64_t>(r.logCursor(), history.dropped());
    // n is an event's number in the whole run, and subtracting dropped() gives its index in what
    // is kept. With 100 dropped, 50 kept and the cursor at 120, the search covers 120 to 149,
    // starting at index 20.
    for (std::uint64_t n = first; n < history.dropped() + events.size(); ++n) {
      const engine::Event& e = events[static_cast<std::size_t>(n - history.dropped())];
      const std::string printed = e.category + ": " + e.text;
      if (printed.find(wanted) != std::string::npos) {
        // The cursor passes the matched line and any unmatched ones before it, so successive
        // expect log lines must follow the order of the events. A failure leaves the cursor where
        // it was.
        r.logCursor() = static_cast<std::size_t>(n + 1);
        // A later repeat of this line is a new line for the next expect log.
        history.seal(n + 1);
        return;
      }
    }
    // Events let go before any expect log looked at them: with the cursor at 80 and 100 dropped,
    // first is 100 and 20 are lost. It is zero when the cursor is at or past the oldest kept
    // event.
    const std::uint64_t lost = first - std::min<std::uint64_t>(first, r.logCursor());
    throw ExpectFailed{
        "a line containing \"" + wanted + "\" since the last expect log",
        std::to_string(history.dropped() + events.size() - first) + " lines, none matching" +
            (lost > 0 ? " (" + std::to_string(lost) + " older lines not kept)" : std::string())};
  };
  runner.addCommand("expect log", log);

  ScriptCommand collisions;
  collisions.minArgs = collisions.maxArgs = 1;
  collisions.check = [](const ScriptLine& l, const ScriptRunner&) {
    wholeNumber(l, 0, "the collision count");
  };
  collisions.run = [](const ScriptLine& l, ScriptRunner& r) {
    const int wanted = wholeNumber(l, 0, "the collision count");
    // The scene running's collisions: those logged since it was loaded.
    std::vector<const engine::Event*> hits;
    for (const engine::Event& e : r.runtime().events().events()) {
      // A scene event starts the count again: collision, scene, collision, collision gives 2.
      if (e.category == "scene") hits.clear();
      // The pointers lead into the log's own storage, so nothing may be logged between here and
      // the building of the message.
      if (e.category == "collision") hits.push_back(&e);
    }
    if (static_cast<int>(hits.size()) == wanted) return;
    std::string found = std::to_string(hits.size());
    for (const engine::Event* e : hits)
      found += "; " + engine::EventPrinter::format(e->time, e->category, e->text);
    throw ExpectFailed{std::to_string(wanted) + " collisions since the scene was loaded", found};
  };
  runner.addCommand("expect collisions", collisions);
}

} // namespace app
