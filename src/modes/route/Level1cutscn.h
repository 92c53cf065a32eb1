#pragma once
// Plays the level-1 opening cut-scene (55.8 s). It lives inside level 1's cut-scene group,
// which only level 1 shows; a skip hides the group and so ends the routine.

#include "modes/route/Gameplay.h"

#include "platform/Behaviour.h"

class Level1cutscn : public Behaviour {
public:
  Ref<Gameplay> game;

  void start() override;
  TimedRoutine Lvl1scn();
  void describe(Fields& f) override {
    f("game", game);
    f.op("Lvl1scn", &Level1cutscn::Lvl1scn);
  }
};
