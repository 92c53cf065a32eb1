#include "app/Script.h"

#include "platform/Behaviour.h"

#include <charconv>
#include <cmath>
#include <sstream>

namespace app {

std::vector<std::string> splitWords(std::string_view line) {
  std::vector<std::string> words;
  std::string word;
  bool quoted = false;
  bool any = false;
  for (char c : line) {
    if (c == '"') quoted = !quoted;
    if (!quoted && (c == ' ' || c == '\t')) {
      if (any) words.push_back(word);
      word.clear();
      any = false;
      continue;
    }
    word.push_back(c);
    any = true;
  }
  if (any) words.push_back(word);
  return words;
}

namespace {

bool toNumber(std::string_view text, double& out) {
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && ptr == text.data() + text.size() && std::isfinite(out);
}

double number(const ScriptLine& line, std::size_t i) {
  double v = 0;
  if (!toNumber(line.args.at(i), v))
    throw ScriptMalformed("\"" + line.args.at(i) + "\" is not a number");
  return v;
}

bool flag(const ScriptLine& line, std::size_t i) {
  const std::string& w = line.args.at(i);
  if (w == "true") return true;
  if (w == "false") return false;
  throw ScriptMalformed("\"" + w + "\" is not true or false");
}

std::string formatNumber(double v) {
  std::ostringstream s;
  s.precision(9);
  s << v;
  return s.str();
}

std::string trimmedText(std::string_view rest) {
  // A text given in quotes as a whole keeps its blanks at either end.
  while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t'))
    rest.remove_prefix(1);
  while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\t'))
    rest.remove_suffix(1);
  if (rest.size() >= 2 && rest.front() == '"' && rest.back() == '"')
    return std::string(rest.substr(1, rest.size() - 2));
  return std::string(rest);
}

// What follows the target word on the line.
std::string textAfterFirstWord(const ScriptLine& line) {
  std::string_view rest = line.rest;
  while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t'))
    rest.remove_prefix(1);
  bool quoted = false;
  std::size_t i = 0;
  for (; i < rest.size(); ++i) {
    if (rest[i] == '"') quoted = !quoted;
    if (!quoted && (rest[i] == ' ' || rest[i] == '\t')) break;
  }
  return trimmedText(rest.substr(i));
}

template <class C> C& component(ScriptRunner& r, const std::string& target, const char* what) {
  SceneObject& o = r.targets().object(target);
  C* c = o.get<C>();
  if (!c) throw TargetError(o.path() + " has no " + what);
  return *c;
}

void expectFlag(bool found, bool expected, const std::string& what) {
  if (found != expected)
    throw ExpectFailed{what + " " + (expected ? "true" : "false"),
                       what + " " + (found ? "true" : "false")};
}

std::string describe(const SceneObject& o) {
  return o.path() + (o.activeInHierarchy()
                         ? " active"
                         : (o.activeSelf() ? " inactive (a parent is inactive)" : " inactive"));
}

std::string slotValue(const FieldSlot& slot) {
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

void dumpObject(const SceneObject& o, int depth,
                const std::function<void(const std::string&)>& out) {
  std::string line(static_cast<std::size_t>(depth) * 2, ' ');
  line += o.name();
  if (o.tag() != "Untagged") line += " #" + o.tag();
  if (!o.activeSelf()) line += " (inactive)";
  for (auto& c : o.components())
    line += " [" + demangledTypeName(typeid(*c)) + "]";
  for (auto& b : o.behaviours())
    line += " <" + b->className() + (b->enabled() ? "" : " disabled") + ">";
  out(line);
  for (const SceneObject* child : o.children())
    if (!child->removed()) dumpObject(*child, depth + 1, out);
}

} // namespace

ScriptRunner::ScriptRunner(engine::Runtime& runtime, engine::DrivingInputs& inputs, double dt,
                           ScriptHooks hooks)
    : runtime_(runtime), inputs_(inputs), dt_(dt), hooks_(std::move(hooks)), targets_(runtime) {
  addStandardCommands();
}

void ScriptRunner::addCommand(std::string verb, ScriptCommand command) {
  commands_.insert_or_assign(std::move(verb), std::move(command));
}

long ScriptRunner::framesFor(double seconds) const {
  const double frames = seconds / dt_;
  const double whole = std::round(frames);
  if (seconds < 0 || std::abs(frames - whole) > 1e-6)
    throw ScriptMalformed("wait " + formatNumber(seconds) + " is not a whole number of " +
                          formatNumber(dt_) + " s frames");
  return static_cast<long>(whole);
}

void ScriptRunner::runFrames(long frames) {
  for (long i = 0; i < frames; ++i)
    runtime_.runFrame(dt_);
}

std::vector<ScriptLine> ScriptRunner::read(std::istream& script, const std::string& name) const {
  std::vector<ScriptLine> lines;
  std::string text;
  int number = 0;
  bool pastPrelude = false;
  static const std::set<std::string, std::less<>> twoWordVerbs{"expect", "key", "pointer", "set",
                                                               "dump"};
  while (std::getline(script, text)) {
    ++number;
    if (!text.empty() && text.back() == '\r') text.pop_back();
    std::string_view body = text;
    // A line whose first word starts with # is a comment. A # further on is part of the
    // line: targets name tags as #tag.
    if (const auto first = body.find_first_not_of(" \t");
        first != std::string_view::npos && body[first] == '#')
      continue;
    auto words = splitWords(body);
    if (words.empty()) continue;
    ScriptLine line;
    line.number = number;
    line.source = text;
    std::size_t verbWords = twoWordVerbs.contains(words[0]) && words.size() >= 2 ? 2 : 1;
    line.verb = words[0];
    if (verbWords == 2) line.verb += " " + words[1];
    line.args.assign(words.begin() + static_cast<long>(verbWords), words.end());
    {
      // The rest of the line after the verb words, as written.
      std::string_view rest = body;
      for (std::size_t w = 0; w < verbWords; ++w) {
        rest.remove_prefix(std::min(rest.find_first_not_of(" \t"), rest.size()));
        std::size_t end = rest.find_first_of(" \t");
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end);
      }
      line.rest = std::string(rest);
    }
    auto fail = [&](const std::string& why) {
      throw ScriptMalformed(name + ":" + std::to_string(number) + ": " + why + "\n  " + text);
    };
    auto it = commands_.find(line.verb);
    if (it == commands_.end()) fail("unknown command \"" + line.verb + "\"");
    const ScriptCommand& command = it->second;
    const int count = static_cast<int>(line.args.size());
    if (!command.restIsText && (count < command.minArgs || count > command.maxArgs))
      fail("\"" + line.verb + "\" takes " +
           (command.minArgs == command.maxArgs
                ? std::to_string(command.minArgs)
                : std::to_string(command.minArgs) + " to " + std::to_string(command.maxArgs)) +
           " argument(s), not " + std::to_string(count));
    if (command.restIsText && count < command.minArgs)
      fail("\"" + line.verb + "\" needs " + std::to_string(command.minArgs) + " argument(s)");
    if (!pastPrelude && !command.prelude && line.verb != "wait" && line.verb != "frames")
      fail("before the first wait or frames only set pref and key lines may come");
    if (line.verb == "wait" || line.verb == "frames") pastPrelude = true;
    if (command.check) {
      try {
        command.check(line, *this);
      } catch (const ScriptMalformed& e) {
        fail(e.what());
      }
    }
    lines.push_back(std::move(line));
  }
  return lines;
}

int ScriptRunner::run(std::istream& script, const std::string& name) {
  std::vector<ScriptLine> lines;
  try {
    lines = read(script, name);
  } catch (const ScriptMalformed& e) {
    print(std::string("script error: ") + e.what());
    return 2;
  }
  bool begun = false;
  for (const ScriptLine& line : lines) {
    const ScriptCommand& command = commands_.find(line.verb)->second;
    if (!begun && !command.prelude) {
      begun = true;
      if (!hooks_.begin()) {
        print(name + ": the first scene could not be entered");
        return 1;
      }
    }
    try {
      command.run(line, *this);
    } catch (const ExpectFailed& e) {
      print(name + ":" + std::to_string(line.number) + ": failed: " + line.source);
      print("  expected: " + e.expected);
      print("  found:    " + e.found);
      return 1;
    } catch (const TargetError& e) {
      print(name + ":" + std::to_string(line.number) + ": failed: " + line.source);
      print(std::string("  ") + e.what());
      return 1;
    } catch (const ScriptMalformed& e) {
      print(name + ":" + std::to_string(line.number) + ": script error: " + e.what() + "\n  " +
            line.source);
      return 2;
    }
  }
  if (!begun && !hooks_.begin()) return 1;
  return 0;
}

void ScriptRunner::addStandardCommands() {
  auto plain = [](int min, int max, auto run) {
    ScriptCommand c;
    c.minArgs = min;
    c.maxArgs = max;
    c.run = run;
    return c;
  };
  auto numbersAt = [](std::initializer_list<std::size_t> at) {
    std::vector<std::size_t> indices(at);
    return [indices](const ScriptLine& line, const ScriptRunner&) {
      for (std::size_t i : indices)
        if (i < line.args.size()) number(line, i);
    };
  };

  ScriptCommand wait = plain(
      1, 1, [](const ScriptLine& l, ScriptRunner& r) { r.runFrames(r.framesFor(number(l, 0))); });
  wait.check = [](const ScriptLine& l, const ScriptRunner& r) { r.framesFor(number(l, 0)); };
  addCommand("wait", wait);

  ScriptCommand frames = plain(
      1, 1, [](const ScriptLine& l, ScriptRunner& r) { r.runFrames(std::lround(number(l, 0))); });
  frames.check = [](const ScriptLine& l, const ScriptRunner&) {
    const double n = number(l, 0);
    if (n < 0 || n != std::floor(n)) throw ScriptMalformed("frames needs a whole number");
  };
  addCommand("frames", frames);

  auto button = [](bool (Button::*act)() const) {
    return [act](const ScriptLine& l, ScriptRunner& r) {
      Button& b = component<Button>(r, l.args[0], "Button");
      (b.*act)();
    };
  };
  addCommand("press", plain(1, 1, button(&Button::click)));
  addCommand("hold", plain(1, 1, button(&Button::press)));
  addCommand("release", plain(1, 1, button(&Button::release)));

  addCommand("call", plain(1, 2, [](const ScriptLine& l, ScriptRunner& r) {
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
                 const double v = number(l, 1);
                 if (v != std::floor(v)) throw ScriptMalformed(op + " needs a whole number");
                 arg = static_cast<int>(v);
                 break;
               }
               case ArgKind::Number:
                 if (!given) throw ScriptMalformed(op + " needs a number");
                 arg = static_cast<float>(number(l, 1));
                 break;
               case ArgKind::Text:
                 if (!given) throw ScriptMalformed(op + " needs a text");
                 arg = unquote(l.args[1]);
                 break;
               }
               r.runtime().failures().guard(owner, op, [&] { operation->call(arg); });
             }));

  auto pointer = [](bool down, bool move) {
    return [down, move](const ScriptLine& l, ScriptRunner& r) {
      auto& input = r.runtime().input();
      glm::vec2 at = input.pointerPosition();
      if (!l.args.empty())
        at = {static_cast<float>(number(l, 0)), static_cast<float>(number(l, 1))};
      if (move) input.setAxis("Mouse X", at.x - input.pointerPosition().x);
      input.setPointer(down, at);
    };
  };
  ScriptCommand pointerDown = plain(2, 2, pointer(true, false));
  pointerDown.check = numbersAt({0, 1});
  addCommand("pointer down", pointerDown);
  ScriptCommand pointerMove = plain(2, 2, [](const ScriptLine& l, ScriptRunner& r) {
    auto& input = r.runtime().input();
    const glm::vec2 at{static_cast<float>(number(l, 0)), static_cast<float>(number(l, 1))};
    // The frame's horizontal motion in pixels, scaled as a mouse axis (0.1 per pixel).
    input.setAxis("Mouse X", (at.x - input.pointerPosition().x) * 0.1f);
    input.setPointer(input.pointerHeld(), at);
  });
  pointerMove.check = numbersAt({0, 1});
  addCommand("pointer move", pointerMove);
  addCommand("pointer up", plain(0, 0, pointer(false, false)));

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
  addCommand("key down", key(true));
  addCommand("key up", key(false));

  ScriptCommand setPref = plain(2, 2, [](const ScriptLine& l, ScriptRunner& r) {
    const std::string keyName = unquote(l.args[0]);
    const std::string value = unquote(l.args[1]);
    auto isString = r.hooks().keyIsString ? r.hooks().keyIsString(keyName) : std::nullopt;
    double v = 0;
    const bool whole = toNumber(value, v) && v == std::floor(v) && std::abs(v) < 2147483648.0;
    if (isString.value_or(!whole))
      r.runtime().prefs().setString(keyName, value);
    else if (!whole)
      throw ScriptMalformed(keyName + " holds a whole number, not \"" + value + "\"");
    else
      r.runtime().prefs().setInt(keyName, static_cast<int>(v));
    r.runtime().prefs().commit();
  });
  setPref.prelude = true;
  addCommand("set pref", setPref);

  addCommand("expect active", plain(1, 1, [](const ScriptLine& l, ScriptRunner& r) {
               SceneObject& o = r.targets().object(l.args[0]);
               if (!o.activeInHierarchy()) throw ExpectFailed{o.path() + " active", describe(o)};
             }));
  addCommand("expect inactive", plain(1, 1, [](const ScriptLine& l, ScriptRunner& r) {
               SceneObject& o = r.targets().object(l.args[0]);
               if (o.activeInHierarchy()) throw ExpectFailed{o.path() + " inactive", describe(o)};
             }));

  ScriptCommand text;
  text.minArgs = 1;
  text.restIsText = true;
  text.run = [](const ScriptLine& l, ScriptRunner& r) {
    const std::string wanted = textAfterFirstWord(l);
    const Text& t = component<Text>(r, l.args[0], "Text");
    if (t.text() != wanted) throw ExpectFailed{"\"" + wanted + "\"", "\"" + t.text() + "\""};
  };
  addCommand("expect text", text);

  ScriptCommand field = plain(2, 3, [](const ScriptLine& l, ScriptRunner& r) {
    Target t = r.targets().resolve(l.args[0]);
    if (!t.field) throw TargetError(l.args[0] + " is not a field");
    const FieldSlot& slot = *t.field;
    const std::string wanted = unquote(l.args[1]);
    const std::string found = slotValue(slot);
    switch (slot.kind()) {
    case FieldKind::Number:
    case FieldKind::Integer: {
      double v = 0;
      if (!toNumber(wanted, v)) throw ScriptMalformed("\"" + wanted + "\" is not a number");
      const double tolerance = l.args.size() > 2 ? number(l, 2) : 1e-6;
      if (std::abs(slot.number() - v) > tolerance)
        throw ExpectFailed{wanted + (l.args.size() > 2 ? " within " + l.args[2] : ""), found};
      return;
    }
    case FieldKind::List:
      throw ExpectFailed{wanted, found};
    default:
      if (found != wanted) throw ExpectFailed{wanted, found};
    }
  });
  addCommand("expect field", field);

  ScriptCommand interactable = plain(2, 2, [](const ScriptLine& l, ScriptRunner& r) {
    expectFlag(component<Button>(r, l.args[0], "Button").interactable(), flag(l, 1),
               "interactable");
  });
  interactable.check = [](const ScriptLine& l, const ScriptRunner&) { flag(l, 1); };
  addCommand("expect interactable", interactable);

  addCommand("expect sprite", plain(2, 2, [](const ScriptLine& l, ScriptRunner& r) {
               const Image& image = component<Image>(r, l.args[0], "Image");
               const std::string wanted = unquote(l.args[1]);
               const std::string found = image.sprite() ? image.sprite()->name() : "none";
               if (found != wanted) throw ExpectFailed{wanted, found};
             }));

  ScriptCommand position = plain(4, 5, [](const ScriptLine& l, ScriptRunner& r) {
    SceneObject& o = r.targets().object(l.args[0]);
    const Vec3 wanted(number(l, 1), number(l, 2), number(l, 3));
    const double tolerance = l.args.size() > 4 ? number(l, 4) : 1e-3;
    const Vec3 p = o.position();
    if (distance(p, wanted) > tolerance)
      throw ExpectFailed{formatNumber(wanted.x) + " " + formatNumber(wanted.y) + " " +
                             formatNumber(wanted.z) + " within " + formatNumber(tolerance),
                         formatNumber(p.x) + " " + formatNumber(p.y) + " " + formatNumber(p.z)};
  });
  position.check = numbersAt({1, 2, 3, 4});
  addCommand("expect position", position);

  ScriptCommand volume = plain(1, 1, [](const ScriptLine& l, ScriptRunner& r) {
    const double found = r.runtime().audio().masterVolume();
    if (std::abs(found - number(l, 0)) > 1e-6) throw ExpectFailed{l.args[0], formatNumber(found)};
  });
  volume.check = numbersAt({0});
  addCommand("expect volume", volume);

  ScriptCommand anim = plain(3, 3, [](const ScriptLine& l, ScriptRunner& r) {
    const Animator& a = component<Animator>(r, l.args[0], "Animator");
    expectFlag(a.getBool(unquote(l.args[1])), flag(l, 2), unquote(l.args[1]));
  });
  anim.check = [](const ScriptLine& l, const ScriptRunner&) { flag(l, 2); };
  addCommand("expect anim", anim);

  ScriptCommand playing = plain(2, 2, [](const ScriptLine& l, ScriptRunner& r) {
    expectFlag(component<Sound>(r, l.args[0], "Sound").playing(), flag(l, 1), "playing");
  });
  playing.check = [](const ScriptLine& l, const ScriptRunner&) { flag(l, 1); };
  addCommand("expect playing", playing);

  ScriptCommand fill = plain(2, 3, [](const ScriptLine& l, ScriptRunner& r) {
    const double found = component<Image>(r, l.args[0], "Image").fillAmount();
    const double tolerance = l.args.size() > 2 ? number(l, 2) : 1e-6;
    if (std::abs(found - number(l, 1)) > tolerance)
      throw ExpectFailed{l.args[1], formatNumber(found)};
  });
  fill.check = numbersAt({1, 2});
  addCommand("expect fill", fill);

  addCommand("expect pref", plain(2, 2, [](const ScriptLine& l, ScriptRunner& r) {
               const std::string keyName = unquote(l.args[0]);
               const std::string wanted = unquote(l.args[1]);
               auto isString =
                   r.hooks().keyIsString ? r.hooks().keyIsString(keyName) : std::nullopt;
               double v = 0;
               const bool whole = toNumber(wanted, v) && v == std::floor(v);
               if (isString.value_or(!whole)) {
                 const std::string found = r.runtime().prefs().getString(keyName);
                 if (found != wanted)
                   throw ExpectFailed{keyName + " = \"" + wanted + "\"", "\"" + found + "\""};
               } else {
                 const int found = r.runtime().prefs().getInt(keyName);
                 if (!whole || found != static_cast<int>(v))
                   throw ExpectFailed{keyName + " = " + wanted, std::to_string(found)};
               }
             }));

  ScriptCommand scene;
  scene.minArgs = 1;
  scene.restIsText = true;
  scene.run = [](const ScriptLine& l, ScriptRunner& r) {
    const std::string wanted = trimmedText(l.rest);
    const std::string found = r.runtime().activeName();
    if (found != wanted) throw ExpectFailed{"scene " + wanted, "scene " + found};
  };
  addCommand("expect scene", scene);

  ScriptCommand log;
  log.minArgs = 1;
  log.restIsText = true;
  log.run = [](const ScriptLine& l, ScriptRunner& r) {
    const std::string wanted = trimmedText(l.rest);
    const auto& events = r.runtime().events().events();
    for (std::size_t i = r.logCursor(); i < events.size(); ++i) {
      const std::string printed = events[i].category + ": " + events[i].text;
      if (printed.find(wanted) != std::string::npos) {
        r.logCursor() = i + 1;
        return;
      }
    }
    throw ExpectFailed{"a line containing \"" + wanted + "\" since the last expect log",
                       std::to_string(events.size() - std::min(events.size(), r.logCursor())) +
                           " lines, none matching"};
  };
  addCommand("expect log", log);

  addCommand("dump tree", plain(0, 0, [](const ScriptLine&, ScriptRunner& r) {
               if (!r.runtime().scene()) return;
               for (const SceneObject* root : r.runtime().scene()->roots())
                 if (!root->removed())
                   dumpObject(*root, 0, [&](const std::string& s) { r.print(s); });
             }));
  addCommand("dump prefs", plain(0, 0, [](const ScriptLine&, ScriptRunner& r) {
               for (const auto& [k, v] : r.runtime().prefs().entries()) {
                 if (const int* i = std::get_if<int>(&v))
                   r.print(k + " = " + std::to_string(*i));
                 else
                   r.print(k + " = " + std::get<std::string>(v));
               }
             }));
}

} // namespace app
