// Game code that reads the engine's bookkeeping of a scene object (its deactivation counter,
// which routines watch): this must not compile.
#include "platform/Behaviour.h"

unsigned long gameCodeReadsBookkeeping(const SceneObject& object) {
  return object.deactivations_;
}
