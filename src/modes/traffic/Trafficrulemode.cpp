/*
 * Carries a level from its start to the win or fail panel, handing start, pause, countdown and
 * gear display to the levelframe helpers. Checkpoint code calls in with verdicts; each one raises
 * verdicts_ before its routine starts, and the routine compares its own copy after waiting, so
 * late messages of an older verdict are dropped. The children of path act as stages that verdicts
 * and the animal hold switch on. Both endings hide the vehicle, request adverts, wait, then open a
 * panel, and their routines run on this controller.
 */
#include "modes/traffic/Trafficrulemode.h"

#include "level/LevelFrame.h"
#include "platform/AdService.h"
#include "platform/Audio.h"
#include "shell/LevelSelection.h"
#include "shell/PrefKeys.h"

using namespace levelframe;

namespace {
// The fifth level gives its verdicts without switching stages.
bool stagesFollowVerdicts() {
  // levelNO also indexes inst and imagewarning directly, so it counts from zero and 4 is the fifth
  // level.
  return LevelSelection::levelNO != 4;
}
} // namespace

SceneObject& Trafficrulemode::PlayerVehicle() {
  return *player[storedVehicle(services())];
}

void Trafficrulemode::start() {
  const int v = storedVehicle(services());
  startLevel(services(), {levels, player, startpos, path, totalTime, levelTime, map}, v);
}

void Trafficrulemode::tick() {
  showGear(*scroller, {reverseSprite, driveSprite, reverseSpriteActive, driveSpieActive, reverseBtn,
                       driveBtn});
}

void Trafficrulemode::UpdateLevelTimer(float totalSeconds) {
  showCountdown(totalSeconds, timer, panel);
}

void Trafficrulemode::Pause() {
  pauseLevel(services(), panel);
}

void Trafficrulemode::resume() {
  resumeAdverts(services());
  DAP();
  // Master volume outlives a scene load, so it is set explicitly; it returns to full, not to an
  // earlier value.
  audio().setMasterVolume(1);
}

void Trafficrulemode::DAP() {
  hidePanels(panel);
}

void Trafficrulemode::restart() {
  restartLevel(services(), /*hideBottomLeftBanner=*/true);
}

void Trafficrulemode::home() {
  goHome(services());
}

void Trafficrulemode::next() {
  goToNextLevel(services(), levels.count());
}

// The reward is paid at once, while the unlock waits for the end of completeF. Hiding the vehicle
// does not cut that routine short, because the controller owns it.
void Trafficrulemode::complete() {
  show(victory);
  hide(PlayerVehicle());
  payReward(prefs(), completePanelTotalCoins);
  startRoutine(completeF());
}

TimedRoutine Trafficrulemode::completeF() {
  ads().hideTopBanner();
  ads().showInterstitial();
  ads().showBottomLeftBanner();
  hide(GRENSIG);
  hide(REDSIG);
  // Advert requests return without waiting, so the five seconds run from here, whatever the
  // adverts do.
  co_await seconds(5);
  hide(victory);
  show(panel[1]);
  unlockNext(prefs(), prefkeys::unlockedLevelsMod2);
}

void Trafficrulemode::controlchange() {
  changeControls(services(), arrowcontrol, hornbtn);
}

// Swapping the two buttons leaves on show the one that reverses the move.
void Trafficrulemode::dashboardup() {
  moveDashboard(*dashboard, true);
  show(DOWNBTN);
  hide(UPDASHBTN);
}

void Trafficrulemode::dashboarddown() {
  moveDashboard(*dashboard, false);
  hide(DOWNBTN);
  show(UPDASHBTN);
}

// Starts a hold that lasts until Up passes false to the same helper, so the two calls belong in
// pairs.
void Trafficrulemode::Down() {
  holdBrake(PlayerVehicle(), smokepar, true);
}

void Trafficrulemode::Up() {
  holdBrake(PlayerVehicle(), smokepar, false);
}

void Trafficrulemode::startbtn() {
  show(inst[LevelSelection::levelNO]);
}

void Trafficrulemode::ok() {
  device().vibrate();
}

void Trafficrulemode::refuel() {
  startRoutine(refulimage());
}

TimedRoutine Trafficrulemode::refulimage() {
  hide(mianui);
  show(fuelimage);
  co_await seconds(2);
  hide(fuelpp);
  // Refuelling ends the level by the same path as the finish zone, reward included.
  complete();
}

void Trafficrulemode::curectturn() {
  // Must come before startRoutine: the routine's first step runs inside that call and copies the
  // count there.
  ++verdicts_;
  if (stagesFollowVerdicts()) {
    show(path->child(1));
    show(FOLLOWRULEGREEN);
    startRoutine(GREEENFOOLLOW());
  } else {
    // Without a stage switch there is no delay either, so the praise appears immediately.
    show(grenimage);
  }
  // The newest verdict takes the place of the one still shown: praise and a rule broken are
  // never up together.
  hide(redmasg);
  hide(imagewarning[LevelSelection::levelNO]);
}

TimedRoutine Trafficrulemode::GREEENFOOLLOW() {
  const int verdict = verdicts_;
  co_await seconds(0.5);
  // If a wrong turn follows 0.3 s after this verdict, verdicts_ goes from 1 to 2 while the copy
  // stays 1, and the praise is not shown.
  if (verdict == verdicts_) show(grenimage);
}

void Trafficrulemode::wrongturn() {
  ++verdicts_;
  show(imagewarning[LevelSelection::levelNO]);
  // The routine runs up to its first wait within this call, so stage 2, or redimage on the fifth
  // level, is already up when the praise is hidden.
  startRoutine(reeeed());
  hide(FOLLOWRULEGREEN);
  hide(grenimage);
}

TimedRoutine Trafficrulemode::reeeed() {
  const int verdict = verdicts_;
  if (!stagesFollowVerdicts()) {
    show(redimage);
    co_await seconds(1);
    hide(redimage);
    co_return;
  }
  show(path->child(2));
  co_await seconds(0.5);
  show(redimage);
  // redimage is a flash, up from 0.5 s to 1.5 s after the verdict. redmasg is left showing until
  // curectturn hides it, so it is tested against the count.
  if (verdict == verdicts_) show(redmasg);
  co_await seconds(1);
  hide(redimage);
}

void Trafficrulemode::FAIL() {
  startRoutine(FIAL());
}

// Start this on the controller, as FAIL does. It hides the vehicle, and a routine owned by the
// vehicle would end at the wait, before panel 2 opens.
TimedRoutine Trafficrulemode::FIAL() {
  show(LOSEIMAGE);
  hide(PlayerVehicle());
  ads().hideTopBanner();
  ads().showInterstitial();
  ads().showBottomLeftBanner();
  co_await seconds(3);
  hide(LOSEIMAGE);
  show(panel[2]);
}

// Reaching the crossing is enough to earn the entry: nothing is tested here, and verdicts_ does
// not change, so a pending message still appears.
void Trafficrulemode::zebracrossing() {
  ZEBRACROS = true;
  hide(zebraCross);
  show(zebraTick);
  startRoutine(l_4());
}

TimedRoutine Trafficrulemode::l_4() {
  co_await seconds(0.2);
  hide(l_4stop);
  show(l_4gren);
}

void Trafficrulemode::aniamlcross() {
  startRoutine(aniamlllalvl());
}

// Stage 0 stays up for 20 s before stage 1, the one curectturn also shows, takes its place.
TimedRoutine Trafficrulemode::aniamlllalvl() {
  co_await seconds(20);
  hide(path->child(0));
  show(path->child(1));
}

// Fields follow the header's order, as Behaviour asks. The quoted names are separate from the
// members, so renaming a member does not rename its entry.
void Trafficrulemode::describe(Fields& f) {
  f("drivingCam", drivingCam)("panel", panel)("levels", levels)("player", player)("inst", inst)(
      "imagewarning", imagewarning)("leftturn", leftturn)("smokepar", smokepar)(
      "grenimage", grenimage)("mianui", mianui)("redimage", redimage)("redmasg", redmasg)(
      "victory", victory)("turnright", turnright)("FOLLOWRULEGREEN", FOLLOWRULEGREEN)(
      "LOSEIMAGE", LOSEIMAGE)("zebramasge", zebramasge)("TESTDRIVE", TESTDRIVE)(
      "testdri2", testdri2)("l_4stop", l_4stop)("l_4gren", l_4gren)("rightoff", rightoff)(
      "DOWNBTN", DOWNBTN)("UPDASHBTN", UPDASHBTN)("GRENSIG", GRENSIG)("REDSIG", REDSIG)(
      "hornbtn", hornbtn)("WARNINGIMAGEBOTHH", WARNINGIMAGEBOTHH)("fuelimage", fuelimage)(
      "fuelpp", fuelpp)("TRAIN", TRAIN)("leftTick", leftTick)("leftCross", leftCross)(
      "rightCross", rightCross)("rightTick", rightTick)("trafficCross", trafficCross)(
      "trafficTick", trafficTick)("zebraTick", zebraTick)("zebraCross", zebraCross)(
      "WINERIMGE", WINERIMGE)("FAILIMGE", FAILIMGE)("path", path)("startpos", startpos)(
      "totalTime", totalTime)("levelTime", levelTime)("map", map)("timer", timer)(
      "scroller", scroller)("reverseSprite", reverseSprite)("driveSprite", driveSprite)(
      "reverseSpriteActive", reverseSpriteActive)("driveSpieActive", driveSpieActive)(
      "reverseBtn", reverseBtn)("driveBtn", driveBtn)("dashboard", dashboard)("TURNLEFT", TURNLEFT)(
      "TRUNRIGHY", TRUNRIGHY)("TAFICLIGHT", TAFICLIGHT)("ZEBRACROS", ZEBRACROS)(
      "arrowcontrol", arrowcontrol)("completePanelTotalCoins", completePanelTotalCoins);
  // Each routine is listed beside the plain method that starts it, so both can be reached by name.
  f.op("UpdateLevelTimer", &Trafficrulemode::UpdateLevelTimer)
      .op("Pause", &Trafficrulemode::Pause)
      .op("resume", &Trafficrulemode::resume)
      .op("DAP", &Trafficrulemode::DAP)
      .op("restart", &Trafficrulemode::restart)
      .op("home", &Trafficrulemode::home)
      .op("next", &Trafficrulemode::next)
      .op("complete", &Trafficrulemode::complete)
      .op("completeF", &Trafficrulemode::completeF)
      .op("controlchange", &Trafficrulemode::controlchange)
      .op("dashboardup", &Trafficrulemode::dashboardup)
      .op("dashboarddown", &Trafficrulemode::dashboarddown)
      .op("Down", &Trafficrulemode::Down)
      .op("Up", &Trafficrulemode::Up)
      .op("startbtn", &Trafficrulemode::startbtn)
      .op("ok", &Trafficrulemode::ok)
      .op("refuel", &Trafficrulemode::refuel)
      .op("refulimage", &Trafficrulemode::refulimage)
      .op("curectturn", &Trafficrulemode::curectturn)
      .op("GREEENFOOLLOW", &Trafficrulemode::GREEENFOOLLOW)
      .op("wrongturn", &Trafficrulemode::wrongturn)
      .op("reeeed", &Trafficrulemode::reeeed)
      .op("FAIL", &Trafficrulemode::FAIL)
      .op("FIAL", &Trafficrulemode::FIAL)
      .op("zebracrossing", &Trafficrulemode::zebracrossing)
      .op("l_4", &Trafficrulemode::l_4)
      .op("aniamlcross", &Trafficrulemode::aniamlcross)
      .op("aniamlllalvl", &Trafficrulemode::aniamlllalvl);
}
