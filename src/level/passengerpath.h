#pragma once
// A figure walking along way-points, in list order. After the last one it hides start_point
// and itself. count is never reset, so a walker shown again walks back to its last way-point.
// A figure with an Animator has "walk" on while it moves, "idle" once it stands.

#include "platform/Behaviour.h"

class passengerpath : public Behaviour {
public:
  float walingSpeed = 1;
  float rotationSpeed = 1;
  float Distance = 0.1f;
  List<Ref<SceneObject>> Way;
  int count = 0;
  Ref<SceneObject> start_point;

  void tick() override;
  void describe(Fields& f) override;
};
