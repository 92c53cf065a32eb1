#pragma once
// The result board of the rule check: each time it is shown it ticks the entries the driver
// earned, then passes the level (all four) or fails it (any missing).

#include "modes/traffic/Trafficrulemode.h"

#include "platform/Behaviour.h"

class TestDrive : public Behaviour {
public:
  Ref<Trafficrulemode> trafic;
  Ref<SceneObject> leftTick;
  Ref<SceneObject> leftCross;
  Ref<SceneObject> rightCross;
  Ref<SceneObject> rightTick;
  Ref<SceneObject> trafficCross;
  Ref<SceneObject> trafficTick;
  Ref<SceneObject> zebraTick;
  Ref<SceneObject> zebraCross;

  void onEnable() override;
  TimedRoutine delyIn();
  void describe(Fields& f) override;
};
