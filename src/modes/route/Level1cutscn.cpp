/*
 * Runs level 1's opening as one timed routine, begun when the component starts and working on
 * objects held by the Gameplay controller. The camera shots change around fadeimage, and the six
 * dialogue lines play between them.
 */
#include "modes/route/Level1cutscn.h"

#include "shell/LevelSelection.h"

void Level1cutscn::start() {
  startRoutine(Lvl1scn());
}

TimedRoutine Level1cutscn::Lvl1scn() {
  Gameplay& g = *game;
  const int level = LevelSelection::levelNO;
  show(g.CAM2);
  co_await seconds(2);
  show(g.cutscnmasg[level]);
  show(g.fadeimage);
  co_await seconds(1.2);
  hide(g.CAM2);
  co_await seconds(1);
  hide(g.fadeimage);
  show(g.cam31stlvl);
  co_await seconds(1);
  show(g.fadeimage);
  co_await seconds(1.3);
  hide(g.cam31stlvl);
  show(g.CALINGSCN);
  show(g.doublescrn);
  hide(g.fadeimage);
  hide(g.cutscnmasg[level]);
  co_await seconds(9);
  show(g.dialog[0]);
  co_await seconds(2);
  for (int i = 1; i <= 5; ++i) {
    hide(g.dialog[i - 1]);
    show(g.dialog[i]);
    co_await seconds(i < 5 ? 2.0 : 0.5);
  }
  show(g.fadeimage);
  co_await seconds(0.5);
  hide(g.fadeimage);
  show(g.cam1);
  co_await seconds(26);
  show(g.fadeimage);
  co_await seconds(1.3);
  hide(g.cam1);
  co_await seconds(2);
  hide(g.skipbtnlvl);
  hide(g.fadeimage);
  show(g.startbtn);
  // Hiding this group ends the routine that lives in it, so it comes last.
  hide(g.path->child(0));
}
