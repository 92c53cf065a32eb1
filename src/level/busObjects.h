#pragma once
// The parts of a vehicle that a passenger stop uses: its door, the figures shown at the
// pick-up and drop-off of each level, and the door sound.

#include "platform/Animator.h"
#include "platform/Behaviour.h"
#include "platform/Sound.h"

class busObjects : public Behaviour {
public:
  Ref<Animator> busDoor;
  List<Ref<SceneObject>> pickpasnger;
  List<Ref<SceneObject>> DDroppasnger;
  Ref<Sound> Doorsound;

  void describe(Fields& f) override {
    f("busDoor", busDoor)("pickpasnger", pickpasnger)("DDroppasnger", DDroppasnger)("Doorsound",
                                                                                    Doorsound);
  }
};

// The busObjects of a vehicle object; a vehicle without one is a missing reference.
inline busObjects& busObjectsOf(SceneObject& vehicle) {
  if (auto* parts = vehicle.behaviour<busObjects>()) return *parts;
  throw MissingReference("busObjects of " + vehicle.path());
}
