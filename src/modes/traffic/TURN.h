#pragma once
// The left-turn zone: judges the vehicle's indicator on entry (left is correct, anything else
// wrong) and, when the vehicle leaves, switches the indicator off and judges no more.

#include "modes/traffic/Trafficrulemode.h"

#include "platform/Behaviour.h"

class TURN : public Behaviour {
public:
  Ref<Trafficrulemode> trafic;
  Ref<SceneObject> btnof;

  void triggerEntered(SceneObject& body) override;
  void triggerLeft(SceneObject& body) override;
  void describe(Fields& f) override;
};
