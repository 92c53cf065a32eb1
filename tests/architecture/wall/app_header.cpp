// Game code that reaches for the app: this must not compile.
#include "platform/Behaviour.h"

#include "app/Game.h"

int gameCodeSeesTheApp() {
  return 0;
}
