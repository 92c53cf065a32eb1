/*
 * Runs a repeating 18 s lamp cycle beside a zone that judges the player's vehicle. The two meet in
 * goLampLit_: Wait writes it and triggerLeft reads it. A correct pass is also recorded in the
 * controller's TAFICLIGHT for the TestDrive board.
 */
#include "modes/traffic/Trafficlight.h"

#include "level/LevelFrame.h"

using namespace levelframe;

namespace {
constexpr double kLamp0Seconds = 6;
constexpr double kLamp1Seconds = 2;
constexpr double kGoLampSeconds = 10;
} // namespace

void Trafficlight::start() {
  startRoutine(Wait());
}

// The lamp in the scene and its HUD image switch together, so both lists need entries 0 to 2 in
// the same order.
void Trafficlight::showLamp(int k, bool lit) {
  lights[k]->setActive(lit);
  uiimages[k]->setActive(lit);
}

TimedRoutine Trafficlight::Wait() {
  showLamp(0, true);
  A = false;
  goLampLit_ = false;
  co_await seconds(kLamp0Seconds);
  showLamp(0, false);
  showLamp(1, true);
  co_await seconds(kLamp1Seconds);
  showLamp(1, false);
  showLamp(2, true);
  A = true;
  goLampLit_ = true;
  co_await seconds(kGoLampSeconds);
  showLamp(2, false);
  // The next cycle's first step runs at once, so the go lamp ends in this very instant.
  startRoutine(Wait());
}

void Trafficlight::triggerEntered(SceneObject& body) {
  if (body.tag() == "Player") show(trafic);
}

void Trafficlight::triggerLeft(SceneObject& body) {
  // Whatever leaves first, the zone judges no more.
  disarm(object());
  if (body.tag() != "Player") return;
  hide(trafic);
  Trafficrulemode& t = *traffic;
  // The moment of leaving decides: in at 7 s and out at 9 s is correct, in at 17 s and out at 19 s
  // is wrong, as lamp 2 is lit from 8 s to 18 s.
  if (goLampLit_) {
    t.TAFICLIGHT = true;
    hide(t.trafficCross);
    show(t.trafficTick);
    device().vibrate();
    t.curectturn();
  } else {
    t.wrongturn();
    device().vibrate();
  }
}

void Trafficlight::describe(Fields& f) {
  f("lights", lights)("uiimages", uiimages)("trafic", trafic)("traffic", traffic);
  f.op("Wait", &Trafficlight::Wait);
}
