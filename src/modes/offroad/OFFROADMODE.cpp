/*
 * Runs an offroad level from intro to reward as timed routines over scene objects. start() settles
 * the vehicle, then calls five level hooks, of which at most one matches levelNO and plays an
 * intro ending in revealVehicle. During the drive the vehicle's handler starts doorAnim, onnpath,
 * DropCom or SIMPLEPOSITION, and the last two lead to complete(). These routines do not signal
 * each other; they keep in step through their wait lengths, so a change to one wait means checking
 * the others.
 */
#include "modes/offroad/OFFROADMODE.h"

#include "level/LevelFrame.h"
#include "level/busObjects.h"
#include "platform/AdService.h"
#include "platform/Audio.h"
#include "shell/LevelSelection.h"
#include "shell/PrefKeys.h"

using namespace levelframe;

namespace {
// Offroad levels 3, 4 and 5 are driven in fixed vehicles.
int forcedVehicle(int level) {
  // Level numbers start at 0, so case 2 is the third level and gives vehicle 4. The result -1
  // means no forced vehicle; start() tests for >= 0 because 0 is a valid index.
  switch (level) {
  case 2:
    return 4;
  case 3:
    return 5;
  case 4:
    return 6;
  default:
    return -1;
  }
}
bool playing(int level) {
  return LevelSelection::levelNO == level;
}
} // namespace

void OFFROADMODE::start() {
  const int v = storedVehicle(services());
  vehicleNo = v;
  LevelParts parts{levels, player, startpos, path, totalTime, levelTime, map};
  startLevel(services(), parts, v);
  if (const int forced = forcedVehicle(LevelSelection::levelNO); forced >= 0)
    forceVehicle(parts, vehicleNo, forced);
  // The hooks follow the vehicle choice because offroadl_1 hides PlayerVehicle(), which looks up
  // vehicleNo at the moment of the call.
  offroadl_1();
  l_2();
  l_3();
  l_4();
  l_5();
}

void OFFROADMODE::tick() {
  showGear(*scroller, {reverseSprite, driveSprite, reverseSpriteActive, driveSpieActive, reverseBtn,
                       driveBtn});
}

void OFFROADMODE::UpdateLevelTimer(float totalSeconds) {
  showCountdown(totalSeconds, timer, panel);
}

void OFFROADMODE::pause() {
  pauseLevel(services(), panel);
}

void OFFROADMODE::resume() {
  resumeAdverts(services());
  DAP();
  audio().setMasterVolume(1);
}

void OFFROADMODE::DAP() {
  hidePanels(panel);
}

void OFFROADMODE::restart() {
  restartLevel(services(), /*hideBottomLeftBanner=*/false);
}

void OFFROADMODE::home() {
  goHome(services());
}

void OFFROADMODE::next() {
  goToNextLevel(services(), levels.count());
}

void OFFROADMODE::complete() {
  // The reward is paid at once, while the victory screen waits 1.5 s and the unlock 6.5 s.
  // completeF is started on this controller, not on the handler of the vehicle it hides.
  payReward(prefs(), completePanelTotalCoins);
  startRoutine(completeF());
}

TimedRoutine OFFROADMODE::completeF() {
  co_await seconds(1.5);
  show(victory);
  hide(PlayerVehicle());
  ads().hideTopBanner();
  ads().showInterstitial();
  ads().showBottomLeftBanner();
  co_await seconds(5);
  hide(victory);
  show(panel[1]);
  unlockNext(prefs(), prefkeys::unlockedLevelsMod3);
}

void OFFROADMODE::controlchange() {
  changeControls(services(), arrowcontrol, hornbtn);
}

void OFFROADMODE::dashboardup() {
  moveDashboard(*dashboard, true);
}

void OFFROADMODE::dashboarddown() {
  moveDashboard(*dashboard, false);
}

void OFFROADMODE::Down() {
  holdBrake(PlayerVehicle(), smokepar, true);
}

void OFFROADMODE::Up() {
  holdBrake(PlayerVehicle(), smokepar, false);
}

void OFFROADMODE::strt() {
  show(inst[LevelSelection::levelNO]);
}

void OFFROADMODE::ok() {
  device().vibrate();
}

void OFFROADMODE::immmm() {
  show(halfscrnimage);
  startRoutine(waroff());
}

TimedRoutine OFFROADMODE::waroff() {
  co_await seconds(0.3);
  hide(halfscrnimage);
}

// Takes 17 s: 3 to park, 3 for the door to open, 8 for the stop itself and 3 to close. The zone,
// other, needs a child at index 1, which is hidden as passenger appears.
TimedRoutine OFFROADMODE::doorAnim(Ref<SceneObject> other, Ref<SceneObject> passenger) {
  SceneObject& vehicle = PlayerVehicle();
  busObjects& bus = busObjectsOf(vehicle);
  // A kinematic body ignores forces, so physics does not work against the move onto the zone.
  bodyOf(vehicle).kinematic = true;
  hide(mainui);
  parkOn(tweens(), vehicle, *other, 3);
  co_await seconds(3);

  bus.Doorsound->play();
  bus.busDoor->setBool("DoorOpen", true);
  co_await seconds(3);

  bus.Doorsound->stop();
  hide(other->child(1));
  show(passenger);
  co_await seconds(8);

  bus.Doorsound->play();
  bus.busDoor->setBool("DoorOpen", false);
  // DoorOpen goes off before DoorClose goes on, and DoorClose is cleared after the wait, so the
  // next stop starts with both off.
  bus.busDoor->setBool("DoorClose", true);
  co_await seconds(3);

  bus.Doorsound->stop();
  bus.busDoor->setBool("DoorClose", false);
  // Replaces the drag of 10 set at a pick-up before the body answers to forces again; otherwise
  // the vehicle would drive off heavily braked.
  bodyOf(vehicle).drag = 0.01f;
  bodyOf(vehicle).kinematic = false;
  show(mainui);
  drivingCam->setOrbit(0, 0);
}

TimedRoutine OFFROADMODE::DropCom() {
  // At a drop-off doorAnim starts at the same moment and shows mainui again at 17 s. This wait
  // must stay longer, or the controls would come back during completion.
  co_await seconds(18);
  hide(mainui);
  complete();
}

void OFFROADMODE::offroadl_1() {
  if (!playing(0)) return;
  show(path->child(0));
  hide(PlayerVehicle());
  startRoutine(L_1());
}

void OFFROADMODE::l_2() {
  startIntro(1, &OFFROADMODE::offfroad2);
}

void OFFROADMODE::l_3() {
  startIntro(2, &OFFROADMODE::offfroad3);
}

void OFFROADMODE::l_4() {
  startIntro(3, &OFFROADMODE::offfroad4);
}

void OFFROADMODE::l_5() {
  startIntro(4, &OFFROADMODE::offfroad5);
}

TimedRoutine OFFROADMODE::L_1() {
  co_await seconds(20);
  hide(RAYIMAGE);
  co_await seconds(1);
  co_await revealVehicle();
}

// Levels 2 to 5 show their intro objects and play their intro; the vehicle stays in sight.
void OFFROADMODE::startIntro(int level, TimedRoutine (OFFROADMODE::*introRoutine)()) {
  if (!playing(level)) return;
  show(path->child(0));
  startRoutine((this->*introRoutine)());
}

// The start button appears 7 s into this intro: 5 s here and 2 s in revealVehicle.
TimedRoutine OFFROADMODE::offfroad2() {
  co_await seconds(5);
  co_await revealVehicle();
}
TimedRoutine OFFROADMODE::offfroad3() {
  co_await seconds(5);
  co_await revealVehicle();
}
TimedRoutine OFFROADMODE::offfroad4() {
  co_await seconds(5);
  co_await revealVehicle();
}
TimedRoutine OFFROADMODE::offfroad5() {
  co_await seconds(3);
  co_await revealVehicle();
}

// Every intro ends the same way: the vehicle appears behind the fade, then the route's first
// leg and the start button.
TimedRoutine OFFROADMODE::revealVehicle() {
  show(FADEFULL);
  show(PlayerVehicle());
  co_await seconds(2);
  hide(path->child(0));
  show(path->child(1));
  show(STARTBTN);
  hide(FADEFULL);
}

TimedRoutine OFFROADMODE::onnpath() {
  // Counted from the pick-up, this falls inside the door's closing phase, 14 to 17 s, so the next
  // leg is showing 2 s before the vehicle is released.
  co_await seconds(15);
  hide(path->child(1));
  show(path->child(2));
}

TimedRoutine OFFROADMODE::SIMPLEPOSITION() {
  // Matches the 3 that the finish passes to parkOn; no door routine runs there, so there is
  // nothing longer to wait for.
  co_await seconds(3);
  complete();
}

void OFFROADMODE::describe(Fields& f) {
  f("drivingCam", drivingCam)("panel", panel)("levels", levels)("player", player)("inst", inst)(
      "path", path)("scroller", scroller)("reverseSprite", reverseSprite)(
      "driveSprite", driveSprite)("reverseSpriteActive", reverseSpriteActive)(
      "driveSpieActive", driveSpieActive)("reverseBtn", reverseBtn)("driveBtn", driveBtn)(
      "totalTime", totalTime)("levelTime", levelTime)("startpos", startpos)("map", map)(
      "timer", timer)("smokepar", smokepar)("mainui", mainui)("halfscrnimage", halfscrnimage)(
      "victory", victory)("FADEFULL", FADEFULL)("RAYIMAGE", RAYIMAGE)("STARTBTN", STARTBTN)(
      "hornbtn", hornbtn)("dashboard", dashboard)("arrowcontrol", arrowcontrol)(
      "vehicleNo", vehicleNo)("completePanelTotalCoins", completePanelTotalCoins);
  // doorAnim is not registered here: it needs a zone and a figure, and the vehicle's handler calls
  // it directly.
  f.op("UpdateLevelTimer", &OFFROADMODE::UpdateLevelTimer)
      .op("pause", &OFFROADMODE::pause)
      .op("resume", &OFFROADMODE::resume)
      .op("DAP", &OFFROADMODE::DAP)
      .op("restart", &OFFROADMODE::restart)
      .op("home", &OFFROADMODE::home)
      .op("next", &OFFROADMODE::next)
      .op("complete", &OFFROADMODE::complete)
      .op("completeF", &OFFROADMODE::completeF)
      .op("controlchange", &OFFROADMODE::controlchange)
      .op("dashboardup", &OFFROADMODE::dashboardup)
      .op("dashboarddown", &OFFROADMODE::dashboarddown)
      .op("Down", &OFFROADMODE::Down)
      .op("Up", &OFFROADMODE::Up)
      .op("strt", &OFFROADMODE::strt)
      .op("ok", &OFFROADMODE::ok)
      .op("immmm", &OFFROADMODE::immmm)
      .op("waroff", &OFFROADMODE::waroff)
      .op("DropCom", &OFFROADMODE::DropCom)
      .op("offroadl_1", &OFFROADMODE::offroadl_1)
      .op("l_2", &OFFROADMODE::l_2)
      .op("l_3", &OFFROADMODE::l_3)
      .op("l_4", &OFFROADMODE::l_4)
      .op("l_5", &OFFROADMODE::l_5)
      .op("L_1", &OFFROADMODE::L_1)
      .op("offfroad2", &OFFROADMODE::offfroad2)
      .op("offfroad3", &OFFROADMODE::offfroad3)
      .op("offfroad4", &OFFROADMODE::offfroad4)
      .op("offfroad5", &OFFROADMODE::offfroad5)
      .op("onnpath", &OFFROADMODE::onnpath)
      .op("SIMPLEPOSITION", &OFFROADMODE::SIMPLEPOSITION);
}
