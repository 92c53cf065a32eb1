#pragma once
// The offroad vehicle's handler: sets up the driving camera when the vehicle first comes out,
// reacts to the pick-up, drop-off and finish zones, and to collisions.

#include "modes/offroad/OFFROADMODE.h"

#include "platform/Behaviour.h"
#include "platform/Physics.h"

class PlayerOffroad : public Behaviour {
public:
  float distance = 8;
  float height = 3;
  Ref<OFFROADMODE> offmode;
  List<Ref<SceneObject>> Notes;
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
  void describe(Fields& f) override;

private:
  int hits_ = 0; // collisions shown so far, the last one's note hidden at its time
  void pickUp(SceneObject& zone);
  void dropOff(SceneObject& zone);
  void finish(SceneObject& zone);
};
