/*
 * Drives a route level frame by frame: tick() counts totalTime down, drains the fuel gauge and
 * refreshes the speed warning, timer and gear buttons. Beside that loop, short routines flash an
 * image and a longer one plays out a passenger stop. start() has to settle vehicleNo before
 * anything else runs, since the speed check, the brake and doorAnim reach the vehicle through
 * PlayerVehicle(). A level ends in complete(), reached after a drop-off or, on level 0, after
 * refuelling.
 */
#include "modes/route/Gameplay.h"

#include "level/LevelFrame.h"
#include "level/busObjects.h"
#include "platform/AdService.h"
#include "platform/Audio.h"
#include "shell/LevelSelection.h"
#include "shell/PrefKeys.h"

using namespace levelframe;

namespace {
// Route levels 3 and 4 are driven in a fixed vehicle, whatever the player chose.
int forcedVehicle(int level) {
  // Level numbers start at 0, so case 3 is the fourth level and gives vehicle 5. The result -1
  // leaves the stored choice in place.
  switch (level) {
  case 2:
    return 4;
  case 3:
    return 5;
  default:
    return -1;
  }
}
} // namespace

void Gameplay::start() {
  const int v = storedVehicle(services());
  vehicleNo = v;
  LevelParts parts{levels, player, startpos, path, totalTime, levelTime, map};
  startLevel(services(), parts, v);
  if (const int forced = forcedVehicle(LevelSelection::levelNO); forced >= 0)
    forceVehicle(parts, vehicleNo, forced);
  L1();
  L2();
  L3();
  Lvl4();
  L5();
}

void Gameplay::tick() {
  log("x  " + numberText(drivingCam->orbitX));
  log(numberText(drivingCam->orbitY));
  speed();
  // Scaled by frame time, so the countdown keeps the same pace at any frame rate, unlike the
  // gauge.
  totalTime -= deltaTime();
  // A fixed step per frame, not per second: the gauge empties faster at higher frame rates.
  healthBarImage->setFillAmount(healthBarImage->fillAmount() - 0.00001f);
  // From a full gauge of 1, steps of 0.00001 take about 100,000 frames to use up, roughly 28
  // minutes at 60 frames a second.
  if (healthBarImage->fillAmount() == 0.0f) show(fuelpp);
  UpdateLevelTimer(totalTime);
  showGear(*scroller, {reverseSprite, driveSprite, reverseSpriteActive, driveSpieActive, reverseBtn,
                       driveBtn});
}

void Gameplay::UpdateLevelTimer(float totalSeconds) {
  showCountdown(totalSeconds, timer, panel);
}

void Gameplay::pause() {
  pauseLevel(services(), panel);
}

void Gameplay::resume() {
  resumeAdverts(services());
  DAP();
  // The volume is set outright to 1; a lower level from before the pause is not remembered here.
  audio().setMasterVolume(1);
}

void Gameplay::DAP() {
  hidePanels(panel);
}

void Gameplay::restart() {
  restartLevel(services(), /*hideBottomLeftBanner=*/true);
}

void Gameplay::home() {
  goHome(services());
}

void Gameplay::next() {
  goToNextLevel(services(), levels.count());
}

// Victory shows at once, and the panel and the unlock follow 5 s later. completeF is started on
// this controller, so it does not belong to the vehicle being hidden.
void Gameplay::complete() {
  show(victory);
  hide(PlayerVehicle());
  ads().hideTopBanner();
  ads().showBottomLeftBanner();
  ads().showInterstitial();
  startRoutine(completeF());
  payReward(prefs(), completePanelTotalCoins);
}

TimedRoutine Gameplay::completeF() {
  co_await seconds(5);
  hide(victory);
  show(panel[1]);
  unlockNext(prefs(), prefkeys::unlockedLevels);
}

void Gameplay::controlchange() {
  changeControls(services(), arrowcontrol, hornbtn);
}

void Gameplay::dashboardup() {
  moveDashboard(*dashboard, true);
}

void Gameplay::dashboarddown() {
  moveDashboard(*dashboard, false);
}

void Gameplay::Down() {
  holdBrake(PlayerVehicle(), smokepar, true);
}

void Gameplay::Up() {
  holdBrake(PlayerVehicle(), smokepar, false);
}

void Gameplay::speed() {
  // Runs every frame, so both warnings follow the speed directly: exactly 90 shows them and 89.9
  // hides them.
  if (vehicleOf(PlayerVehicle()).speed() >= 90.0f) {
    show(overspeedmasg);
    show(dashboardimage);
  } else {
    hide(overspeedmasg);
    hide(dashboardimage);
  }
}

void Gameplay::startenigine() {
  show(ins[LevelSelection::levelNO]);
}

void Gameplay::ok() {
  device().vibrate();
  startRoutine(imageee());
}

TimedRoutine Gameplay::imageee() {
  show(grenimage);
  co_await seconds(0.3);
  hide(grenimage);
}

void Gameplay::addd() {
  // With updateVal at 0 the text runs from 0 to 10, then stops changing once updateVal is 11. Only
  // value is set here; the count itself is not rewound.
  picktext->value = 10;
  // The first link of the count-up belongs to the controller; the chain's later links are
  // started by the text itself.
  startRoutine(picktext->incrementVal());
}

void Gameplay::masgeoff() {
  hide(drivermasg[0]);
  hide(drivermasg[1]);
  hide(Driverbtn);
}

void Gameplay::pmasgoff() {
  // The fixed indexes need at least three elements in masgepasnger.
  hide(masgepasnger[0]);
  hide(masgepasnger[1]);
  hide(masgepasnger[2]);
  hide(pmasg);
}

void Gameplay::fuelbtn() {
  show(btnfuel);
  show(maasgF);
}

void Gameplay::refuel() {
  startRoutine(refulimage());
}

TimedRoutine Gameplay::refulimage() {
  hide(mainui);
  show(fuelimage);
  co_await seconds(2);
  hide(fuelpp);
  // On the first level the refuel stop is also the finish; on the others the level carries on.
  if (LevelSelection::levelNO == 0) complete();
}

void Gameplay::reversssimage() {
  // Only the fourth level has this image; on the others the call does nothing.
  if (LevelSelection::levelNO == 3) startRoutine(reeeee());
}

TimedRoutine Gameplay::reeeee() {
  co_await seconds(14);
  show(L4reverse);
}

void Gameplay::immmm() {
  show(halfscrnimage);
  startRoutine(waroff());
}

TimedRoutine Gameplay::waroff() {
  co_await seconds(0.3);
  hide(halfscrnimage);
}

// Takes 14.5 s: 0.5 for the grenimage flash, 3 for the door to open, 8 for the stop itself and 3
// to close. The door starts opening together with the parking move, not after it. The zone, other,
// needs a child at index 1.
TimedRoutine Gameplay::doorAnim(Ref<SceneObject> other, Ref<SceneObject> passenger) {
  show(grenimage);
  co_await seconds(0.5);

  // Looked up once and kept across the later waits, so the vehicle held at the start of the stop
  // is also the one released at its end.
  SceneObject& vehicle = PlayerVehicle();
  busObjects& bus = busObjectsOf(vehicle);
  hide(grenimage);
  // Kinematic first, so that forces do not disturb the move onto the zone.
  bodyOf(vehicle).kinematic = true;
  hide(mainui);
  parkOn(tweens(), vehicle, *other, 3);
  bus.Doorsound->play();
  bus.busDoor->setBool("DoorOpen", true);
  co_await seconds(3);

  bus.Doorsound->stop();
  hide(other->child(1));
  show(passenger);
  co_await seconds(8);

  bus.Doorsound->play();
  bus.busDoor->setBool("DoorOpen", false);
  // The two door flags are never on together, and both are off once the stop ends, ready for the
  // next one.
  bus.busDoor->setBool("DoorClose", true);
  co_await seconds(3);

  bus.Doorsound->stop();
  bus.busDoor->setBool("DoorClose", false);
  show(mainui);
  bodyOf(vehicle).drag = 0.01f;
  bodyOf(vehicle).kinematic = false;
  drivingCam->setOrbit(0, 0);
  // Runs at the end of every stop that uses this routine, and each run starts a further count-up
  // chain.
  addd();
}

TimedRoutine Gameplay::DropCom() {
  // A doorAnim started at the same moment shows mainui again at 14.5 s. This wait has to outlast
  // it by some margin, here 0.5 s, so that the controls stay hidden on completion.
  co_await seconds(15);
  hide(mainui);
  complete();
}

void Gameplay::describe(Fields& f) {
  f("drivingCam", drivingCam)("panel", panel)("levels", levels)("masgepasnger", masgepasnger)(
      "drivermasg", drivermasg)("player", player)("dialog", dialog)("ins", ins)(
      "cutscnmasg", cutscnmasg)("startpos", startpos)("path", path)("mainui", mainui)(
      "smokepar", smokepar)("halfscrnimage", halfscrnimage)("dashboardimage", dashboardimage)(
      "Driverbtn", Driverbtn)("pmasg", pmasg)("fuelpp", fuelpp)("fuelimage", fuelimage)(
      "btnfuel", btnfuel)("maasgF", maasgF)("victory", victory)("grenimage", grenimage)(
      "overspeedmasg", overspeedmasg)("fadeimage", fadeimage)("cam1", cam1)("drivingCamObject",
                                                                            drivingCamObject)(
      "doublescrn", doublescrn)("startbtn", startbtn)("CAM2", CAM2)("CALINGSCN", CALINGSCN)(
      "LANDINGSCN", LANDINGSCN)("AIRPORTPASNGRSS", AIRPORTPASNGRSS)("CAM3", CAM3)(
      "fullunfade", fullunfade)("cam31stlvl", cam31stlvl)("L5masgcutscn", L5masgcutscn)(
      "skipbtnlvl", skipbtnlvl)("fuelempt", fuelempt)("L4reverse", L4reverse)("hornbtn", hornbtn)(
      "reverseSprite", reverseSprite)("driveSprite", driveSprite)("reverseSpriteActive",
                                                                  reverseSpriteActive)(
      "driveSpieActive", driveSpieActive)("reverseBtn", reverseBtn)("driveBtn", driveBtn)(
      "healthBarImage", healthBarImage)("scroller", scroller)("timer", timer)("picktext", picktext)(
      "levelTime", levelTime)("totalTime", totalTime)("arrowcontrol", arrowcontrol)("map", map)(
      "waypointpath", waypointpath)("dashboard", dashboard)("vehicleNo", vehicleNo)(
      "completePanelTotalCoins", completePanelTotalCoins);
  // doorAnim has no entry, as it takes the zone and the figure from its caller.
  f.op("UpdateLevelTimer", &Gameplay::UpdateLevelTimer)
      .op("pause", &Gameplay::pause)
      .op("resume", &Gameplay::resume)
      .op("DAP", &Gameplay::DAP)
      .op("restart", &Gameplay::restart)
      .op("home", &Gameplay::home)
      .op("next", &Gameplay::next)
      .op("complete", &Gameplay::complete)
      .op("completeF", &Gameplay::completeF)
      .op("controlchange", &Gameplay::controlchange)
      .op("dashboardup", &Gameplay::dashboardup)
      .op("dashboarddown", &Gameplay::dashboarddown)
      .op("Down", &Gameplay::Down)
      .op("Up", &Gameplay::Up)
      .op("speed", &Gameplay::speed)
      .op("startenigine", &Gameplay::startenigine)
      .op("ok", &Gameplay::ok)
      .op("imageee", &Gameplay::imageee)
      .op("addd", &Gameplay::addd)
      .op("masgeoff", &Gameplay::masgeoff)
      .op("pmasgoff", &Gameplay::pmasgoff)
      .op("fuelbtn", &Gameplay::fuelbtn)
      .op("refuel", &Gameplay::refuel)
      .op("refulimage", &Gameplay::refulimage)
      .op("reversssimage", &Gameplay::reversssimage)
      .op("reeeee", &Gameplay::reeeee)
      .op("immmm", &Gameplay::immmm)
      .op("waroff", &Gameplay::waroff)
      .op("DropCom", &Gameplay::DropCom)
      .op("L1", &Gameplay::L1)
      .op("L2", &Gameplay::L2)
      .op("L3", &Gameplay::L3)
      .op("Lvl4", &Gameplay::Lvl4)
      .op("L5", &Gameplay::L5)
      .op("skipp1", &Gameplay::skipp1)
      .op("AIRPORTPASNGR", &Gameplay::AIRPORTPASNGR)
      .op("LVL3", &Gameplay::LVL3)
      .op("Levelfour", &Gameplay::Levelfour)
      .op("CAM5ANIMA", &Gameplay::CAM5ANIMA)
      .op("skip", &Gameplay::skip)
      .op("skkipp", &Gameplay::skkipp)
      .op("dmsge", &Gameplay::dmsge);
}
