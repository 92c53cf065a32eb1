/*
 * Turns the command line into an Options value and holds the usage text that describes it. One
 * pass walks the arguments from left to right: a flag sets its field at once, while an option with
 * a value takes the following argument and checks its form before the field counts. The first
 * fault ends the pass with nothing returned and a sentence in message, so a caller gets either
 * complete options or a reason. Nothing is opened or loaded here, so whether a scene, level or
 * folder exists comes out later, when the game is built and begun.
 */
#include "app/Options.h"

#include "engine/Language.h"

#include <charconv>
#include <cmath>
#include <string_view>

namespace app {

// The text is a raw string, so quotes and backslashes need no escapes, but a closing parenthesis
// directly followed by a double quote would end it early. Its limits are typed by hand: changing
// kMinStep or kMaxRunSeconds means editing them here and in the messages of parseOptions too.
const char* const kUsage = R"(Usage: roadline [options]

A 3D driving game: passenger routes, a traffic-rule test and offroad tracks.
Without options it opens a window; with --headless it runs without one.

Options:
  --headless          run without a window at a fixed step
  --dt SECONDS        fixed step of a headless run (default 1/60; 0.0001 to 1)
  --scene NAME        start at this scene of the build list instead of the first
                      (the splash screen, which leads on to the menus)
  --level N           set the chosen level (levelNO) before the first scene starts
  --data-dir DIR      where stored progress lives (default: $XDG_DATA_HOME/roadline;
                      a headless run without it uses a fresh temporary store)
  --seed N            seed of the game's random integers (default 1)
  --size WxH          screen size in pixels that the user interface is laid out for
                      (the window's size, default 1280x720; headless 1920x1080)
  --assets DIR        read scene files, prefabs and the build list from DIR
  --script FILE       run a scenario script (- reads standard input): in the window,
                      frame by frame at the fixed step; with --headless, without one
  --seconds S         length of a headless run without a script (default 60; at most
                      1000000)
  --demo              a short headless demo that prints what happens (route level 1)
  --fullscreen        start full screen (F11 toggles)
  --no-vsync          do not wait for the display between frames (for measuring)
  --no-ads            no advert placeholders in the window
  --traffic D         road traffic off, light or normal (settings.json's, else normal)
  --quality Q         graphics low or default (blob shadows) or high (sun shadows from a
                      shadow map); settings.json's, else default
  --draw-checked      with --script in the window: draw only the frames that picture
                      commands check (the frames between run undrawn, at the same step)
  --frames N          quit after N frames
  --bench-frames N    drive the level with the autopilot for N frames in the window and
                      print frame times, draw calls, triangles, the empty-frame ratio
                      (a --script runs first, in the window: menus, cut-scenes)
  --bench-start       print the time from start to the first frame on screen, and quit
  --language CODE     show the game in that language (en, ur, hi, pt_BR, tr, id) for
                      this run; the player's choice (settings.json "language") is kept
                      as it is. Without it: that choice, else the system's locale
                      (LC_ALL, LC_MESSAGES, LANG) when a person plays, else English
  --validate          load every scene of the build list, print every error, exit 1 if any
  --dump-prefs        print the stored progress (key = value, sorted) and exit
  --help              show this help and exit

Scenario scripts, one command a line (a line starting with # is a comment):
  wait S | frames N | press T | hold T | release T | call T.OP [ARG] | click T
  pointer down X Y | pointer move X Y | pointer up | key down NAME | key up NAME
  set pref KEY VALUE | dump tree | dump prefs
  expect active|inactive T | expect text T TEXT | expect field T VALUE [TOL]
  expect interactable T true|false | expect pressable T true|false | expect sprite T NAME
  expect position T X Y Z [TOL] | expect rect T X Y W H [TOL]
  expect volume V | expect anim T PARAM true|false | expect playing T true|false
  expect fill T V [TOL] | expect pref KEY VALUE | expect scene NAME | expect log TEXT
  teleport T | dump body T | expect drag V | expect kinematic true|false
  drive-to T [SECONDS] | expect speed MIN MAX | dump vehicle
  wait-until T active|inactive [SECONDS]
  expect collisions N (hits of untagged objects since the scene was loaded, as logged)
  expect camera third|first | expect orbit X Y | expect layout buttons|wheel
  in the window, on the frame drawn last: screenshot FILE | expect not-blank
  expect drawn T [PIXELS] | expect hidden T | expect colour T #RRGGBB [PIXELS]
  remember picture
  expect changed [PERCENT [T]] (within where T shows) | overlay on|off
  fullscreen on|off (as F11)
  expect aligned T left|right|centre (T drawn nearer that side of its rectangle)
  type T TEXT | slide T V | expect panel T K | expect rotation T X Y Z [TOL]
  touch down F T|X Y | touch move F X Y | touch up F (finger F, 1 or more)
  drag T DX DY [S] | type-in T TEXT | back | screen W H (resize to W x H pixels)
  browser opens|none (whether web addresses open)
  language CODE (show the game in that language) | expect language CODE
  expect shown T TEXT (the text T shows, in the language shown: expect text reads the
  English that scene data and game code hold) | expect translated T (the catalogue has it)
  expect shaped T (its Devanagari and Arabic-script words in their faces, shaped by HarfBuzz)
  expect typing T|none | expect steering V [TOL] | expect held NAME true|false
  expect gear drive|neutral|reverse | expect indicator T off|left|right|hazard
  traffic off|light|normal | expect traffic off|light|normal
  expect traffic-speed T MIN MAX (km/h) | expect traffic-horns T N (horns it has sounded)
  quality low|default|high (the graphics quality, from the next frame drawn)
  expect quality low|default|high | expect shadow T PIXELS (in the window: with T, at
  least PIXELS pixels are a darker shade of the same colour than without it)
press, hold and release run a button's bindings directly, and only of a button a player
could press: a hidden (inactive in the hierarchy) or non-interactable one fails the line
(status 1), as expect pressable T false shows it; release lets go of what hold holds, and
call T.OP runs an operation directly. click T presses and lets go at the centre of T's
rectangle through the pointer path, as a mouse does: a hidden, covered or non-interactable
button is not pressed. Pointer positions (pointer down X Y) are screen
pixels from the bottom left; expect rect gives pixels from the top left, for --size.
A target T is an object path (Canvas/Menu/Play), a behaviour class and field
(Gameplay.panel[0], Gameplay.startpos/2, LevelSelection::levelNO, Class@path.field),
or #tag (the active object with that tag nearest the driven vehicle); a|b takes the
first that exists. Exit status: 0 script done, 1 an expect failed, 2 a malformed script.
)";

namespace {
// Takes the whole text or nothing: from_chars stops at the first character that does not fit, so
// "1.5s" leaves ptr before end and fails, as does an empty text. The locale plays no part, so the
// decimal sign is a point everywhere. out may already be written when the result is false ("1.5s"
// stores 1.5), so callers must drop it then.
bool parseDouble(std::string_view text, double& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  // from_chars also reads "inf" and "nan" as numbers. A NaN would slip through range tests such as
  // v < 0 || v > 1, since both comparisons are false for it, so it has to be stopped here.
  return ec == std::errc() && ptr == end && std::isfinite(out);
}
// The type of out sets the range: a number too large for it comes back as an error instead of
// wrapping. Leading spaces and a plus sign are refused, and so are trailing characters, as in
// "12x".
template <class Int> bool parseInt(std::string_view text, Int& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}
} // namespace

// message is written only where nullopt is returned. An option given twice keeps its last value,
// so "--dt 0.1 --dt 0.02" runs at 0.02.
std::optional<Options> parseOptions(int argc, char** argv, std::string& message) {
  Options o;
  // Starts at 1 because argv[0] is the program's name. The value lambda moves i as well, so that
  // an option's value is not read as the next option.
  for (int i = 1; i < argc; ++i) {
    // A view of the option's own text, which stays put when value moves i on, so the messages
    // below can still name the option.
    std::string_view arg = argv[i];
    // Takes the next argument whatever it looks like. That lets "--script -" work, but also means
    // "--scene --help" asks for a scene called "--help" and shows no help.
    auto value = [&](std::string_view what) -> std::optional<std::string_view> {
      if (i + 1 >= argc) {
        message = std::string(arg) + " needs " + std::string(what);
        return std::nullopt;
      }
      return std::string_view(argv[++i]);
    };
    if (arg == "--help" || arg == "-h") {
      o.help = true;
    } else if (arg == "--headless") {
      o.headless = true;
    } else if (arg == "--demo") {
      o.demo = true;
      // The demo runs without a window, so the flag implies --headless and need not be combined
      // with it.
      o.headless = true;
    } else if (arg == "--validate") {
      o.validate = true;
    } else if (arg == "--dump-prefs") {
      o.dumpPrefs = true;
    } else if (arg == "--dt") {
      auto v = value("a number of seconds");
      if (!v) return std::nullopt;
      // The parse comes first, so the range tests see the number just read. It is read straight
      // into o.dt, which is harmless on failure because o is then discarded.
      if (!parseDouble(*v, o.dt) || o.dt < kMinStep || o.dt > 1) {
        message = "--dt needs a number of seconds from 0.0001 to 1, not " + std::string(*v);
        return std::nullopt;
      }
    } else if (arg == "--scene") {
      auto v = value("a scene name");
      if (!v) return std::nullopt;
      o.scene = *v;
    } else if (arg == "--level") {
      auto v = value("a level index");
      if (!v) return std::nullopt;
      int level = 0;
      // Only the lower bound can be tested before a scene is loaded. For a mode with 5 levels,
      // "--level 7" passes here and is refused by Game::begin, which then names 0 to 4.
      if (!parseInt(*v, level) || level < 0) {
        message = "--level needs a level index (0 or more), not " + std::string(*v);
        return std::nullopt;
      }
      o.level = level;
    } else if (arg == "--data-dir") {
      auto v = value("a directory");
      if (!v) return std::nullopt;
      // An empty directory counts as none given: prepareGame then picks a temporary store or the
      // default folder, depending on the kind of run.
      o.dataDir = *v;
    } else if (arg == "--seed") {
      auto v = value("a whole number");
      if (!v) return std::nullopt;
      if (!parseInt(*v, o.seed)) {
        message = "--seed needs a whole number, not " + std::string(*v);
        return std::nullopt;
      }
    } else if (arg == "--size") {
      auto v = value("a size WxH");
      if (!v) return std::nullopt;
      // Splits at the first lower-case x: "1280x720" gives "1280" and "720", while "1280x720x2"
      // fails because "720x2" is not a whole number.
      const auto x = v->find('x');
      int w = 0, h = 0;
      // The npos test must come first. Without it "800" would pass as 800 by 800, since npos + 1
      // wraps to 0 and both substr calls return the whole text.
      if (x == std::string_view::npos || !parseInt(v->substr(0, x), w) ||
          !parseInt(v->substr(x + 1), h) || w < 1 || h < 1 || w > 16384 || h > 16384) {
        message = "--size needs WIDTHxHEIGHT in pixels (1 to 16384), not " + std::string(*v);
        return std::nullopt;
      }
      o.screen = {w, h};
      // Records that a size was asked for, which o.screen alone cannot show when the size given
      // equals the default.
      o.screenGiven = true;
    } else if (arg == "--assets") {
      auto v = value("a directory");
      if (!v) return std::nullopt;
      o.assets = *v;
    } else if (arg == "--script") {
      auto v = value("a file (or - for standard input)");
      if (!v) return std::nullopt;
      o.script = *v;
    } else if (arg == "--seconds") {
      auto v = value("a number of seconds");
      if (!v) return std::nullopt;
      double s = 0;
      if (!parseDouble(*v, s) || s < 0 || s > kMaxRunSeconds) {
        message = "--seconds needs a number of seconds from 0 to 1000000, not " + std::string(*v);
        return std::nullopt;
      }
      o.seconds = s;
    } else if (arg == "--language") {
      auto v = value("a language code");
      if (!v) return std::nullopt;
      // Checked against the engine's own table, and the message is built from that same table, so
      // a language added there is accepted and listed without a change here.
      if (!engine::languageOf(*v)) {
        std::string codes;
        for (const engine::Language& l : engine::languages())
          codes += (codes.empty() ? "" : ", ") + std::string(l.code);
        message = "--language needs one of " + codes + ", not " + std::string(*v);
        return std::nullopt;
      }
      o.language = std::string(*v);
    } else if (arg == "--bench-start") {
      o.benchStart = true;
    } else if (arg == "--fullscreen") {
      o.fullscreen = true;
    } else if (arg == "--traffic") {
      auto v = value("off, light or normal");
      if (!v) return std::nullopt;
      // The name is settled here because the applier in startTraffic leaves the density as it is
      // for a name it does not know, and a misspelling would pass without a word.
      if (*v != "off" && *v != "light" && *v != "normal") {
        message = "--traffic needs off, light or normal, not " + std::string(*v);
        return std::nullopt;
      }
      o.traffic = std::string(*v);
    } else if (arg == "--quality") {
      auto v = value("low, default or high");
      if (!v) return std::nullopt;
      if (*v != "low" && *v != "default" && *v != "high") {
        message = "--quality needs low, default or high, not " + std::string(*v);
        return std::nullopt;
      }
      // Overrides the player's kept choice in startQuality for this run; it is shown before the
      // keeper is set.
      o.quality = std::string(*v);
    } else if (arg == "--no-ads") {
      o.noAds = true;
    } else if (arg == "--draw-checked") {
      o.drawChecked = true;
    } else if (arg == "--no-vsync") {
      o.vsync = false;
    } else if (arg == "--frames" || arg == "--bench-frames") {
      // Both options share one check and differ only in the field that receives n, chosen by arg
      // at the end of the branch. Zero is refused, so a count that was given is at least 1.
      auto v = value("a number of frames");
      if (!v) return std::nullopt;
      long n = 0;
      if (!parseInt(*v, n) || n < 1) {
        message = std::string(arg) + " needs a number of frames above 0, not " + std::string(*v);
        return std::nullopt;
      }
      (arg == "--frames" ? o.frames : o.benchFrames) = n;
    } else {
      // Stray words without dashes end up here too, as there are no positional arguments. Later
      // arguments are not looked at, so a --help after the fault has no effect.
      message = "unknown option " + std::string(arg);
      return std::nullopt;
    }
  }
  // Combinations are not compared here: --headless with --fullscreen, for example, comes back with
  // both fields set, and the code that reads the options decides between them.
  return o;
}

} // namespace app
