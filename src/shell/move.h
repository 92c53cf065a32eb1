#pragma once
// The intro sequence of the start screen: switches its props on one after the other, over
// 5 seconds from the scene start, and leaves them so.

#include "platform/Behaviour.h"

class move : public Behaviour {
public:
  Ref<SceneObject> Mobile;
  Ref<SceneObject> scn; // not touched by the sequence
  Ref<SceneObject> cam; // not touched by the sequence
  Ref<SceneObject> mobil2;
  Ref<SceneObject> worker1;
  Ref<SceneObject> worker2;
  Ref<SceneObject> phone;

  void start() override;
  TimedRoutine StartScene();
  void describe(Fields& f) override;
};
