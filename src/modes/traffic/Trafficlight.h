#pragma once
// A traffic light: it runs its own lamp cycle (lamp 0 for 6 s, lamp 1 for 2 s, lamp 2, the go
// lamp, for 10 s) and judges the vehicle when it leaves the light's zone: passing counts as
// correct only while this light's go lamp is lit.

#include "modes/traffic/Trafficrulemode.h"

#include "platform/Behaviour.h"

class Trafficlight : public Behaviour {
public:
  List<Ref<SceneObject>> lights;
  List<Ref<SceneObject>> uiimages;
  // Crossing allowed: true while a light's go lamp is lit. One for the whole class, written by
  // every light's cycle, so with several lights it follows whichever switched last; it outlives
  // a scene reload until a light starts again.
  static inline bool A = false;
  Ref<SceneObject> trafic;
  Ref<Trafficrulemode> traffic;

  void start() override;
  void triggerEntered(SceneObject& body) override;
  void triggerLeft(SceneObject& body) override;
  TimedRoutine Wait();
  void describe(Fields& f) override;

private:
  // This light's own go lamp. The zone judges by it, not by A: with two lights in a level, A
  // may be another light's phase.
  bool goLampLit_ = false;
  void showLamp(int k, bool lit);
};
