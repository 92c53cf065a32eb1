#pragma once
// A snap point: every vehicle that enters glides onto a fixed pose in 2 s, and drives on from
// there. It needs no mode controller, so it can stand in any level.

#include "platform/Behaviour.h"

class TATARGETPOINTRGET : public Behaviour {
public:
  Ref<SceneObject> pos;

  void triggerEntered(SceneObject& body) override;
  void describe(Fields& f) override;
};
