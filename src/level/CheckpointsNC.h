#pragma once
// A checkpoint on the route: when the player's vehicle passes, its first look (child 0) gives
// way to its second (child 1), and 2 s after the first pass it leaves the scene for good.

#include "platform/Behaviour.h"

class CheckpointsNC : public Behaviour {
public:
  void triggerEntered(SceneObject& other) override;
  TimedRoutine offff();
};
