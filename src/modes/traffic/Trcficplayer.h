#pragma once
// The checkpoint handler on every vehicle of the traffic-rule scene: sets up the driving camera
// when the vehicle first comes out, reacts to the rule checkpoints by their tag, judges the
// right indicator at a right turn, halts the vehicle at the finish, the rule check and the fail
// zones, holds it at the rail crossing while the train passes, and opens the fuel pop-up.

#include "modes/traffic/Trafficrulemode.h"

#include "platform/Behaviour.h"

class Trcficplayer : public Behaviour {
public:
  Ref<Trafficrulemode> trafic;
  float distance = 8;
  float height = 3;

  void wake() override;
  void triggerEntered(SceneObject& zone) override;
  void triggerLeft(SceneObject& zone) override;

  // Owned by the vehicle: the fail sequence and the completion put the vehicle away, and with
  // it whatever of these is still waiting.
  TimedRoutine DELYTRAIN();
  TimedRoutine delyIn();
  TimedRoutine delyInN();
  TimedRoutine TESTDELY();
  TimedRoutine fff();

  void describe(Fields& f) override;

private:
  // The halt of the finish, rule-check and fail zones: the vehicle glides onto the zone and
  // stays there, out of the physics' hands.
  void haltAtZone(SceneObject& zone);
  void judgeRightIndicator();
};
