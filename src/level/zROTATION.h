#pragma once
// A steady spin of its object about the object's own z axis.

#include "platform/Behaviour.h"

class zROTATION : public Behaviour {
public:
  // Turns per second; negative turns the other way.
  float speed = 0;

  void tick() override;
  void describe(Fields& f) override { f("speed", speed); }
};
