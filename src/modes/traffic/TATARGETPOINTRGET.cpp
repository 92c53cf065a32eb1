#include "modes/traffic/TATARGETPOINTRGET.h"

#include "level/LevelFrame.h"

using namespace levelframe;

namespace {
constexpr double kGlideSeconds = 2;
}

// Nothing else changes: the body is neither stopped nor held, and the zone stays armed, so
// every entry glides again.
void TATARGETPOINTRGET::triggerEntered(SceneObject& body) {
  if (body.tag() != "Player") return;
  parkOn(tweens(), body, *pos, kGlideSeconds);
}

void TATARGETPOINTRGET::describe(Fields& f) {
  f("pos", pos);
}
