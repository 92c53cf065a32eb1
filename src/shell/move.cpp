#include "shell/move.h"

void move::start() {
  startRoutine(StartScene());
}

// The steps fall at 0.5 s, 3.5 s, 4.5 s and 5 s after the start.
TimedRoutine move::StartScene() {
  co_await seconds(0.5);
  show(Mobile);
  co_await seconds(3);
  show(phone);
  co_await seconds(1);
  hide(worker1);
  show(worker2);
  co_await seconds(0.5);
  show(mobil2);
}

void move::describe(Fields& f) {
  f("Mobile", Mobile)("scn", scn)("cam", cam)("mobil2", mobil2)("worker1", worker1)(
      "worker2", worker2)("phone", phone);
  f.op("StartScene", &move::StartScene);
}
