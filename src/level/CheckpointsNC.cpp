/*
 * Reacts to an object tagged Player by swapping two children, then removes itself after a wait.
 */
#include "level/CheckpointsNC.h"

void CheckpointsNC::triggerEntered(SceneObject& other) {
  if (other.tag() != "Player") return;
  hide(object().child(0));
  show(object().child(1));
  startRoutine(offff());
}

TimedRoutine CheckpointsNC::offff() {
  co_await seconds(2);
  object().removeForGood();
}
