#pragma once
// Questions the page may ask of the game while a person (or the browser checks' fingers)
// plays it: script lines that only look (expect, dump, remember picture, screenshot), run
// between two frames, with what they print. Browser build only: web/page.js offers it as
// Module.roadlineAsk(lines).
//
// Beside the script language's own, two lines that report for the fingers:
//   dump rect TARGET   "rect X Y W H": where the object is on the screen, in drawable pixels
//   dump frame         "frame N time T": frames run, and the game time, in seconds
//   dump advert        "advert open|closed close X Y W H": whether an advert covers the game,
//                      and where its close button is
//   advise TARGET      "target PATH" (the object the target names), then "advice throttle T brake B
//   left L right R speed S distance D inside I":
//                      what a careful driver would hold now to drive the vehicle to the target
//                      along the roads (the autopilot's choice, held by nobody), and whether
//                      the vehicle is there (inside the target's zone); "traffic ahead
//                      GAP|none speed S waiting W": the traffic the advice keeps its distance
//                      from, and whether it says to stand and wait for it; then "holding
//                      throttle T brake B left L right R": what the player holds now
#ifdef __EMSCRIPTEN__

#include <memory>
#include <string>

namespace app {

struct Game;
class WindowSession;
class ScriptRunner;

class Probe {
public:
  Probe(Game& game, WindowSession& session);
  ~Probe();
  Probe(const Probe&) = delete;
  Probe& operator=(const Probe&) = delete;

  // Runs the lines; the answer starts "ok", "failed" or "refused" (a line that would act, not
  // look), followed by what the lines printed.
  std::string ask(const std::string& lines);

private:
  struct Pilot;
  Game& game_;
  std::unique_ptr<ScriptRunner> runner_;
  std::unique_ptr<Pilot> pilot_;
  std::string printed_;
};

} // namespace app
#endif
