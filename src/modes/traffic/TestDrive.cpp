#include "modes/traffic/TestDrive.h"

namespace {
constexpr double kBeforeOutcome = 2;
constexpr double kOutcomeShown = 3;

// Marks a board entry passed; an entry not earned stays as the scene shows it.
void markPassed(bool earned, const Ref<SceneObject>& tick, const Ref<SceneObject>& cross) {
  if (!earned) return;
  hide(cross);
  show(tick);
}
} // namespace

void TestDrive::onEnable() {
  startRoutine(delyIn());
}

TimedRoutine TestDrive::delyIn() {
  Trafficrulemode& t = *trafic;
  markPassed(t.TURNLEFT, leftTick, leftCross);
  markPassed(t.TRUNRIGHY, rightTick, rightCross);
  markPassed(t.TAFICLIGHT, trafficTick, trafficCross);
  markPassed(t.ZEBRACROS, zebraTick, zebraCross);
  const bool passed = t.TURNLEFT && t.TRUNRIGHY && t.TAFICLIGHT && t.ZEBRACROS;
  co_await seconds(kBeforeOutcome);
  if (passed) {
    show(t.WINERIMGE);
    co_await seconds(kOutcomeShown);
    // Hiding the board ends this routine at its next wait; the step itself runs to its end.
    hide(t.TESTDRIVE);
    hide(t.WINERIMGE);
    t.complete();
  } else {
    show(t.FAILIMGE);
    co_await seconds(kOutcomeShown);
    hide(t.TESTDRIVE);
    hide(t.FAILIMGE);
    t.startRoutine(t.FIAL());
  }
}

void TestDrive::describe(Fields& f) {
  f("trafic", trafic)("leftTick", leftTick)("leftCross", leftCross)("rightCross", rightCross)(
      "rightTick", rightTick)("trafficCross", trafficCross)("trafficTick", trafficTick)(
      "zebraTick", zebraTick)("zebraCross", zebraCross);
  f.op("delyIn", &TestDrive::delyIn);
}
