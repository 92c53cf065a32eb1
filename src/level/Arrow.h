#pragma once
// Three arrows along the road that light one after the other, each for Speed seconds, for as
// long as the arrow set's object stays active.

#include "platform/Behaviour.h"

class Arrow : public Behaviour {
public:
  Ref<SceneObject> Arrow1;
  Ref<SceneObject> Arrow2;
  Ref<SceneObject> Arrow3;
  // Seconds each arrow stays lit; also the wait before the first one lights.
  float Speed = 0;

  void start() override;
  TimedRoutine DelayArrow();
  void describe(Fields& f) override;
};
