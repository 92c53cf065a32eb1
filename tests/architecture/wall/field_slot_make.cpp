// Game code that makes a slot for a field of its own: this must not compile.
#include "platform/Behaviour.h"

int gameCodeMakesASlot() {
  static float speed = 0;
  detail::ScalarSlot<float> slot(speed);
  return 0;
}
