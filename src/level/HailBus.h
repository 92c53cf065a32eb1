#pragma once
// On a trigger along the road before a stop: while the driven vehicle (tagged "Player") is
// inside it, the passenger waiting there waves to it ("wave" on, "idle" off), and stands idle
// again once it has gone. The trigger is a child of the waiting figure, so it goes with her.

#include "platform/Animator.h"
#include "platform/Behaviour.h"

class HailBus : public Behaviour {
public:
  Ref<Animator> passenger;

  void triggerEntered(SceneObject& other) override;
  void triggerLeft(SceneObject& other) override;
  void describe(Fields& f) override { f("passenger", passenger); }

private:
  void wave(bool on);
};
