#include "level/Arrow.h"

void Arrow::start() {
  clock().setTimeScale(1);
  startRoutine(DelayArrow());
}

TimedRoutine Arrow::DelayArrow() {
  co_await seconds(Speed);
  show(Arrow1);
  hide(Arrow2);
  hide(Arrow3);
  co_await seconds(Speed);
  hide(Arrow1);
  show(Arrow2);
  hide(Arrow3);
  co_await seconds(Speed);
  hide(Arrow1);
  hide(Arrow2);
  show(Arrow3);
  // The third arrow stays lit through the first wait of the next round.
  startRoutine(DelayArrow());
}

void Arrow::describe(Fields& f) {
  f("Arrow1", Arrow1)("Arrow2", Arrow2)("Arrow3", Arrow3)("Speed", Speed);
}
