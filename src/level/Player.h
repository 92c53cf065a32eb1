#pragma once
// The route vehicle's handler: sets up the driving camera when the vehicle first comes out,
// reacts to the pick-up, refuel, fuel-message and drop-off zones, and to collisions.

#include "modes/route/Gameplay.h"

#include "platform/Behaviour.h"
#include "platform/Physics.h"

class Player : public Behaviour {
public:
  Ref<Gameplay> game;
  List<Ref<SceneObject>> Notes;
  float distance = 8;
  float height = 3;
  List<int> orbitXval;
  List<int> orbitYval;
  List<int> orbitX2val;
  List<int> orbity2val;

  void wake() override;
  void triggerEntered(SceneObject& zone) override;
  void collided(const Collision& collision) override;
  void noteOff();
  TimedRoutine DELYIN();
  TimedRoutine delyinnn();
  TimedRoutine fff();
  void describe(Fields& f) override;

private:
  int hits_ = 0; // collisions shown so far, the last one's note hidden at its time
  void pickUp(SceneObject& zone);
  void refuelStop(SceneObject& zone);
  void dropOff(SceneObject& zone);
};
