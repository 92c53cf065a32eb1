/*
 * One routine holds both the wait and the load, so scenename is read only after the wait.
 */
#include "shell/Saplash.h"
#include "platform/SceneLoader.h"

void Saplash::start() {
  startRoutine(splashhhh());
}

TimedRoutine Saplash::splashhhh() {
  co_await seconds(5);
  scenes().load(scenename);
}

void Saplash::describe(Fields& f) {
  f("scenename", scenename);
  f.op("splashhhh", &Saplash::splashhhh);
}
