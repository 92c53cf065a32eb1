// The five route levels: their hooks at the level start, their opening cut-scenes, the
// level-1 skip, and the stage switch after the pick-up. Level k of the player is levelNO k-1.

#include "modes/route/Gameplay.h"

#include "shell/LevelSelection.h"

namespace {
bool playing(int level) {
  return LevelSelection::levelNO == level;
}
} // namespace

void Gameplay::L1() {
  if (!playing(0)) return;
  show(fuelempt);
  startRoutine(skipp1());
}

void Gameplay::L2() {
  if (!playing(1)) return;
  hide(startbtn);
  hide(PlayerVehicle()); // shown again at the end of the cut-scene
  startRoutine(AIRPORTPASNGR());
}

void Gameplay::L3() {
  if (!playing(2)) return;
  startRoutine(LVL3());
  hide(startbtn);
}

void Gameplay::Lvl4() {
  if (!playing(3)) return;
  show(fullunfade);
  hide(startbtn);
  startRoutine(Levelfour());
}

void Gameplay::L5() {
  if (!playing(4)) return;
  show(path->child(0));
  startRoutine(CAM5ANIMA());
}

TimedRoutine Gameplay::skipp1() {
  co_await seconds(4);
  show(skipbtnlvl);
}

TimedRoutine Gameplay::AIRPORTPASNGR() {
  // Read once before the first wait, so the message hidden at 8 s is the one shown at 1 s even if
  // levelNO changes in between.
  const int level = LevelSelection::levelNO;
  co_await seconds(1);
  show(cutscnmasg[level]);
  co_await seconds(6);
  show(fadeimage);
  co_await seconds(1);
  hide(cutscnmasg[level]);
  show(AIRPORTPASNGRSS);
  hide(LANDINGSCN);
  hide(fadeimage);
  co_await seconds(4);
  show(fadeimage);
  co_await seconds(2);
  // The stage and the vehicle change while fadeimage is up. The start button follows 14 s after
  // the routine began (1 + 6 + 1 + 4 + 2).
  hide(path->child(0));
  show(path->child(1));
  show(PlayerVehicle());
  hide(fadeimage);
  show(startbtn);
}

TimedRoutine Gameplay::LVL3() {
  const int level = LevelSelection::levelNO;
  show(cutscnmasg[level]);
  co_await seconds(12);
  show(fadeimage);
  co_await seconds(2);
  hide(fadeimage);
  hide(cutscnmasg[level]);
  hide(CAM3);
  show(startbtn);
}

// Reaches the start button after 9 s (5 + 3 + 1), with the message up from 5 s to 9 s. Unlike
// levels 2 and 5, it hides path->child(0) without showing child(1).
TimedRoutine Gameplay::Levelfour() {
  const int level = LevelSelection::levelNO;
  co_await seconds(5);
  waypointpath->setEnabled(true);
  show(cutscnmasg[level]);
  co_await seconds(3);
  show(fadeimage);
  co_await seconds(1);
  hide(cutscnmasg[level]);
  show(startbtn);
  hide(fadeimage);
  hide(path->child(0));
}

TimedRoutine Gameplay::CAM5ANIMA() {
  co_await seconds(0.5);
  show(L5masgcutscn);
  co_await seconds(5);
  show(fadeimage);
  co_await seconds(1);
  hide(L5masgcutscn);
  hide(path->child(0));
  hide(fadeimage);
  show(path->child(1));
  show(startbtn);
}

void Gameplay::skip() {
  show(fadeimage);
  startRoutine(skkipp());
}

// The swaps wait 1.3 s so that the fade raised by skip() comes first. Level 1 then stands at its
// start button, with path->child(1) as the active stage.
TimedRoutine Gameplay::skkipp() {
  co_await seconds(1.3);
  // Hiding the cut-scene group also ends the cut-scene routine that lives inside it.
  hide(path->child(0));
  hide(cutscnmasg[LevelSelection::levelNO]);
  hide(doublescrn);
  // A skip can come at any point of the dialogue, so all six entries are cleared whichever is
  // showing; dialog must hold at least six.
  for (int i = 0; i <= 5; ++i)
    hide(dialog[i]);
  hide(cam1);
  hide(skipbtnlvl);
  hide(fadeimage);
  show(path->child(1));
  show(startbtn);
}

// Switches the stage 15 s after it is started, then gives the driver's and the passenger's message
// 1 s each, 17 s in all.
TimedRoutine Gameplay::dmsge() {
  const int level = LevelSelection::levelNO;
  co_await seconds(15);
  hide(path->child(1));
  show(path->child(2));
  show(Driverbtn);
  show(drivermasg[level]);
  co_await seconds(1);
  hide(Driverbtn);
  hide(drivermasg[level]);
  show(pmasg);
  show(masgepasnger[level]);
  co_await seconds(1);
  hide(pmasg);
  hide(masgepasnger[level]);
}
