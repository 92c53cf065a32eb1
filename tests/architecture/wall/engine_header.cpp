// Game code that reaches for the engine: this must not compile.
#include "platform/Behaviour.h"

#include "engine/Runtime.h"

int gameCodeSeesTheEngine() {
  return 0;
}
