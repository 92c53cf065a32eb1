/*
 * Lets a script work the interface as a player would and test what it shows. addUiCommands fills
 * the runner's command table; a check, where a command has one, refuses bad words while the script
 * is read, and run acts on the Runtime when the line is reached. Pointer commands send their
 * events to screen positions that come from the line or from centreOf. Pointer 0 serves drag and
 * type-in, while touches use 1 and above, so a finger can stay down during either.
 */
#include "app/UiCommands.h"

#include "app/ScriptArgs.h"

#include "engine/Language.h"
#include "engine/render/GraphicsQuality.h"
#include "engine/ui/BackKey.h"
#include "engine/ui/PointerRouter.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/Utf8.h"

#include "platform/VehicleKit.h"

#include <cmath>
#include <cstdio>

namespace app {

namespace {

// The place is worked out from the screen size at the time of the call, so a target is still met
// at its centre after a screen command has changed the layout.
glm::vec2 centreOf(ScriptRunner& r, const std::string& target) {
  SceneObject& o = r.targets().object(target);
  const auto placed = engine::placedOf(o, r.runtime().screenSize());
  if (!placed) throw TargetError(o.path() + " is not under a Canvas");
  return placed->centre();
}

// Refuses 0 because that is the pointer drag and type-in press; a touch with that number would be
// mixed up with theirs.
std::int64_t finger(const ScriptLine& l) {
  const int n = wholeNumber(l, 0, "a finger");
  if (n < 1) throw ScriptMalformed("fingers are 1 or more (the mouse is pointer)");
  return n;
}

} // namespace

void addUiCommands(ScriptRunner& runner) {
  // The screen's size changes as a window's does (resized, full screen and back).
  ScriptCommand screen = plainCommand(2, 2, [](const ScriptLine& l, ScriptRunner& r) {
    // There is no check here, so a size that is no whole number or is below 1 is reported when the
    // line runs, not when the script is read.
    const glm::ivec2 size{wholeNumber(l, 0, "a width"), wholeNumber(l, 1, "a height")};
    if (size.x < 1 || size.y < 1) throw ScriptMalformed("a screen is at least 1 x 1 pixels");
    r.runtime().resizeScreen(size);
  });
  runner.addCommand("screen", screen);
  // Whether web addresses open: "browser none" is a machine without one.
  ScriptCommand browser = plainCommand(1, 1, [](const ScriptLine& l, ScriptRunner& r) {
    const bool opens = l.args[0] == "opens";
    // The lambda holds its own copy of opens, because the device calls it after this handler has
    // returned.
    r.runtime().device().setOpener([opens](std::string_view) { return opens; });
  });
  browser.check = [](const ScriptLine& l, const ScriptRunner&) {
    if (l.args[0] != "opens" && l.args[0] != "none")
      throw ScriptMalformed("browser opens or browser none");
  };
  runner.addCommand("browser", browser);
  // The language shown, as --language sets it at the start (the player's kept choice stays).
  ScriptCommand language = plainCommand(
      1, 1, [](const ScriptLine& l, ScriptRunner& r) { r.runtime().translator().show(l.args[0]); });
  language.check = [](const ScriptLine& l, const ScriptRunner&) {
    if (!engine::languageOf(l.args[0]))
      throw ScriptMalformed("no language \"" + l.args[0] + "\" (en, ur, hi, pt_BR, tr, id)");
  };
  runner.addCommand("language", language);
  // The graphics quality drawn, as --quality sets it at the start (the kept choice stays);
  // before the first wait, for the first scene too.
  ScriptCommand quality = plainCommand(
      1, 1, [](const ScriptLine& l, ScriptRunner& r) { r.runtime().quality().show(l.args[0]); });
  quality.prelude = true;
  quality.check = [](const ScriptLine& l, const ScriptRunner&) {
    if (!engine::graphicsQualityNamed(l.args[0]))
      throw ScriptMalformed("quality low, default or high, not \"" + l.args[0] + "\"");
  };
  runner.addCommand("quality", quality);
  runner.addCommand("expect quality", plainCommand(1, 1, [](const ScriptLine& l, ScriptRunner& r) {
                      const std::string drawn = r.runtime().quality().quality();
                      if (drawn != l.args[0]) throw ExpectFailed{l.args[0], drawn};
                    }));
  runner.addCommand("expect language", plainCommand(1, 1, [](const ScriptLine& l, ScriptRunner& r) {
                      const std::string shown = r.runtime().translator().current();
                      if (shown != l.args[0]) throw ExpectFailed{l.args[0], shown};
                    }));
  // What a Text shows on screen: its English through the catalogue of the language shown.
  ScriptCommand shown;
  shown.minArgs = 1;
  shown.restIsText = true;
  shown.run = [](const ScriptLine& l, ScriptRunner& r) {
    // The first word is the target and the rest of the line is the wanted text. Blanks at its ends
    // count only when the whole text is quoted.
    const std::string wanted = textAfterFirstWord(l);
    const Text& t = component<Text>(r, l.args[0], "Text");
    const std::string found(t.translate ? r.runtime().translator().translate(t.text())
                                        : std::string_view(t.text()));
    if (found != wanted) throw ExpectFailed{"\"" + wanted + "\"", "\"" + found + "\""};
  };
  runner.addCommand("expect shown", shown);
  // The Text T shows a translation of its English: the catalogue of the language shown has it.
  runner.addCommand(
      "expect translated", plainCommand(1, 1, [](const ScriptLine& l, ScriptRunner& r) {
        const Text& t = component<Text>(r, l.args[0], "Text");
        const engine::Translator& tr = r.runtime().translator();
        // The catalogue is asked, instead of comparing the two texts, so a translation spelled
        // just like its English still counts.
        if (!t.translate || !tr.catalogue().has(t.text()))
          throw ExpectFailed{"\"" + t.text() + "\" in " + tr.current(),
                             t.translate ? "not in its catalogue" : "a text never translated"};
      }));
  // The words of T that are not Latin, as the language shown reads them, set as the game sets
  // them: in their script's face, shaped whole (SDL_ttf with HarfBuzz), every letter the face's
  // own. A face that is not there, or lacks a letter, shows DejaVu's missing-glyph boxes.
  runner.addCommand("expect shaped", plainCommand(1, 1, [](const ScriptLine& l, ScriptRunner& r) {
                      const Text& t = component<Text>(r, l.args[0], "Text");
                      const std::string read(t.translate
                                                 ? r.runtime().translator().translate(t.text())
                                                 : std::string_view(t.text()));
                      const std::string wanted = "\"" + read + "\" shaped in its scripts' faces";
                      // Declared before fonts so that it outlives them, as their callback writes
                      // to it. Only the first report is kept, and it becomes the found text when
                      // an atlas is absent or cannot shape.
                      std::string problem;
                      engine::Fonts fonts([&problem](const std::string& p) {
                        if (problem.empty()) problem = p;
                      });
                      const auto face = t.bold ? engine::FontFace::Bold : engine::FontFace::Regular;
                      int letters = 0;
                      for (const char32_t c : engine::decodeUtf8(read)) {
                        const engine::Script script = engine::scriptOf(c);
                        // Latin characters are neither tested nor counted, so a mixed text is
                        // judged by its other letters alone.
                        if (script == engine::Script::Latin) continue;
                        ++letters;
                        engine::GlyphAtlas* atlas = fonts.atlas(face, 32, script);
                        if (!atlas) throw ExpectFailed{wanted, problem};
                        if (!atlas->shapes()) throw ExpectFailed{wanted, problem};
                        if (!atlas->provides(c)) {
                          char code[16];
                          // Padded to at least four digits, the usual way to write a code point:
                          // 0x915 prints as U+0915.
                          std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
                          throw ExpectFailed{wanted, std::string(code) + " is not in its face"};
                        }
                      }
                      // Without this test a text that is empty or all Latin would pass with no
                      // letter looked at.
                      if (letters == 0)
                        throw ExpectFailed{wanted, "no Devanagari or Arabic-script letters"};
                    }));
  // Two words are a finger and a target, three are a finger and a position. Since the second word
  // may be a name, no number check is set and the position is read only when the line runs.
  ScriptCommand touchDown = plainCommand(2, 3, [](const ScriptLine& l, ScriptRunner& r) {
    const glm::vec2 at = l.args.size() == 3 ? glm::vec2(floatNumber(l, 1), floatNumber(l, 2))
                                            : centreOf(r, l.args[1]);
    // The finger stays down over the following lines, and the frames they run, until touch up
    // gives the same number.
    r.runtime().pointerDown(finger(l), at);
  });
  runner.addCommand("touch down", touchDown);
  ScriptCommand touchMove = plainCommand(3, 3, [](const ScriptLine& l, ScriptRunner& r) {
    r.runtime().pointerMove(finger(l), {floatNumber(l, 1), floatNumber(l, 2)});
  });
  // Covers the position only; the finger's number is tested by finger() when the line runs.
  touchMove.check = floatsAt({1, 2});
  runner.addCommand("touch move", touchMove);
  runner.addCommand("touch up", plainCommand(1, 1, [](const ScriptLine& l, ScriptRunner& r) {
                      const std::int64_t n = finger(l);
                      r.runtime().pointerUp(n, {0, 0});
                    }));

  ScriptCommand drag = plainCommand(3, 4, [](const ScriptLine& l, ScriptRunner& r) {
    // Taken once, before the press: if the target follows the pointer, the path still runs
    // straight from where it began.
    const glm::vec2 from = centreOf(r, l.args[0]);
    const glm::vec2 by{floatNumber(l, 1), floatNumber(l, 2)};
    const double seconds = l.args.size() > 3 ? number(l, 3) : 0.3;
    // Rounded up to whole frames: the default 0.3 seconds at a step of 0.125 is 2.4, so 3 frames.
    // A time that is not above 0 throws here, before the pointer is down, and so leaves nothing
    // pressed.
    const long steps = std::max(1L, framesWithin(seconds, r.dt(), "a drag"));
    auto& runtime = r.runtime();
    // Brings the pointer to the start first, so the press does not come with a jump from wherever
    // pointer 0 was last.
    runtime.pointerMove(0, from);
    runtime.pointerDown(0, from);
    // One move and one frame per step, so the game sees the positions in between. With 3 steps the
    // moves reach a third, two thirds and the whole of the way; counting from 1 to steps makes the
    // last one land on the end point.
    for (long i = 1; i <= steps; ++i) {
      runtime.pointerMove(0, from + by * (static_cast<float>(i) / static_cast<float>(steps)));
      r.runFrames(1);
    }
    // No frame is run after the release; whatever needs one to react to it waits for a later line.
    runtime.pointerUp(0, from + by);
  });
  drag.check = floatsAt({1, 2, 3});
  runner.addCommand("drag", drag);

  ScriptCommand typeIn;
  typeIn.minArgs = 1;
  typeIn.restIsText = true;
  typeIn.run = [](const ScriptLine& l, ScriptRunner& r) {
    // Clicks the field's centre to give it the keyboard, with no frame between press and release.
    const glm::vec2 at = centreOf(r, l.args[0]);
    r.runtime().pointerDown(0, at);
    r.runtime().pointerUp(0, at);
    engine::PointerRouter* router = engine::pointerRouterOf(r.runtime());
    const engine::TextField* typing = router ? router->typing() : nullptr;
    // The click may have reached something else lying over the field, so the object that took the
    // keyboard must be the target itself; otherwise the text would go elsewhere. Passing this test
    // also proves that router is not null, which the call below relies on.
    if (!typing || &typing->object() != &r.targets().object(l.args[0]))
      throw ExpectFailed{"the text field " + l.args[0] + " taking the keyboard",
                         typing ? typing->object().path() : "none"};
    router->typed(textAfterFirstWord(l));
  };
  runner.addCommand("type-in", typeIn);

  runner.addCommand("back", plainCommand(0, 0, [](const ScriptLine&, ScriptRunner& r) {
                      // With no scene loaded the line does nothing and does not fail.
                      if (engine::Scene* scene = r.runtime().scene())
                        engine::pressBack(*scene, r.runtime().screenSize());
                    }));

  runner.addCommand("expect typing", plainCommand(1, 1, [](const ScriptLine& l, ScriptRunner& r) {
                      const engine::PointerRouter* router = engine::pointerRouterOf(r.runtime());
                      const engine::TextField* field = router ? router->typing() : nullptr;
                      const std::string found = field ? field->object().path() : "none";
                      // "none" is compared before targets are resolved, as resolving it would look
                      // for an object of that name.
                      const std::string wanted =
                          l.args[0] == "none" ? "none" : r.targets().object(l.args[0]).path();
                      if (found != wanted) throw ExpectFailed{wanted, found};
                    }));

  ScriptCommand steering = plainCommand(1, 2, [](const ScriptLine& l, ScriptRunner& r) {
    const double found = r.inputs().steering();
    // The tolerance is a distance to either side: 0.5 with 0.1 accepts 0.45 and refuses 0.39.
    const double tolerance = l.args.size() > 1 ? number(l, 1) : 0.01;
    if (std::abs(found - number(l, 0)) > tolerance)
      throw ExpectFailed{l.args[0] + " within " + formatNumber(tolerance), formatNumber(found)};
  });
  steering.check = numbersAt({0, 1});
  runner.addCommand("expect steering", steering);

  ScriptCommand held = plainCommand(2, 2, [](const ScriptLine& l, ScriptRunner& r) {
    // The dereference depends on the check below, which has already refused names that are no
    // driving control.
    expectFlag(r.inputs().held(*engine::drivingInputNamed(l.args[0])), flag(l, 1),
               l.args[0] + " held");
  });
  held.check = [](const ScriptLine& l, const ScriptRunner&) {
    if (!engine::drivingInputNamed(l.args[0]))
      throw ScriptMalformed("no driving control named \"" + l.args[0] + "\"");
    // The value is dropped; the call is there to throw on a word that is neither true nor false.
    flag(l, 1);
  };
  runner.addCommand("expect held", held);

  // The dashboard's gear control (the scene's first) and a vehicle's indicator.
  runner.addCommand("expect gear", plainCommand(1, 1, [](const ScriptLine& l, ScriptRunner& r) {
                      const GearControl* gear = nullptr;
                      // The assignment inside the condition is intended: gear stays null until an
                      // object that is not removed has the control, and null after the loop means
                      // there was none.
                      for (const auto& o : r.runtime().scene()->objects())
                        if (!o->removed() && (gear = o->get<GearControl>())) break;
                      // Indexed by the number of the position, so this list must keep the order
                      // and the length of that enum.
                      const char* names[] = {"drive", "neutral", "reverse"};
                      const std::string found =
                          gear ? names[static_cast<int>(gear->position)] : "no gear control";
                      if (found != l.args[0]) throw ExpectFailed{l.args[0], found};
                    }));
  runner.addCommand("expect indicator",
                    plainCommand(2, 2, [](const ScriptLine& l, ScriptRunner& r) {
                      const Vehicle& v = component<Vehicle>(r, l.args[0], "Vehicle");
                      // Indexed by the indicator's number, 0 for off up to 3 for hazard; a new
                      // state needs its name here. A word outside the list is not refused as
                      // malformed, it just never matches.
                      const char* names[] = {"off", "left", "right", "hazard"};
                      const std::string found = names[static_cast<int>(v.indicator)];
                      if (found != l.args[1]) throw ExpectFailed{l.args[1], found};
                    }));
}

} // namespace app
