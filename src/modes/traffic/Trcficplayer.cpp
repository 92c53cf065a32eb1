#include "modes/traffic/Trcficplayer.h"

#include "level/LevelFrame.h"
#include "platform/VehicleKit.h"

using namespace levelframe;

namespace {
// Drag that holds the vehicle on a halt zone, that brakes it hard at the rail crossing, and
// that lets it roll on once the train has passed.
constexpr float kHaltDrag = 8.0f;
constexpr float kTrainDrag = 10.0f;
constexpr float kAfterTrainDrag = 0.1f;
constexpr double kHaltGlide = 3.0;
} // namespace

void Trcficplayer::wake() {
  trafic->drivingCam->distance = distance;
  trafic->drivingCam->height = height;
  clock().setTimeScale(1);
}

// Every test stands on its own, in this order; a zone carries one tag, so one row applies.
void Trcficplayer::triggerEntered(SceneObject& zone) {
  Trafficrulemode& t = *trafic;
  const std::string& tag = zone.tag();
  if (tag == "turnleft") show(t.leftturn);
  if (tag == "turnRIGHT") show(t.turnright);
  if (tag == "Complete") {
    t.drivingCam->mode = CameraMode::ThirdPerson;
    haltAtZone(zone);
    show(zone.child(1));
    startRoutine(delyIn());
  }
  if (tag == "RULECHCK") {
    hide(t.testdri2);
    haltAtZone(zone);
    startRoutine(TESTDELY());
  }
  if (tag == "FAIL") {
    t.drivingCam->mode = CameraMode::ThirdPerson;
    haltAtZone(zone);
    hide(zone.child(1));
    startRoutine(delyInN());
  }
  if (tag == "rightindicator") judgeRightIndicator();
  if (tag == "zebramaasge") {
    disarm(zone);
    show(t.zebramasge);
  }
  if (tag == "zebracrossing") {
    disarm(zone);
    show(zone.child(0));
    hide(zone.child(1));
    t.zebracrossing();
  }
  if (tag == "failjust") t.startRoutine(t.FIAL());
  if (tag == "ANIMALCROSS") {
    disarm(zone);
    hide(zone.child(0));
    show(zone.child(1));
    t.startRoutine(t.aniamlllalvl());
  }
  if (tag == "WARNINGBOTHINDICATOR") show(t.WARNINGIMAGEBOTHH);
  if (tag == "refuel") {
    device().vibrate();
    bodyOf(t.PlayerVehicle()).kinematic = true;
    hide(zone.child(0));
    startRoutine(fff());
  }
  if (tag == "TRAINpHATAK") {
    bodyOf(t.PlayerVehicle()).drag = kTrainDrag;
    hide(t.mianui);
    disarm(zone);
    startRoutine(DELYTRAIN());
  }
}

// The verdict is given once, at entry: switching the indicator on inside the zone changes
// nothing, and leaving disables the zone.
void Trcficplayer::judgeRightIndicator() {
  Trafficrulemode& t = *trafic;
  if (vehicleOf(t.PlayerVehicle()).indicator == Indicator::Right) {
    log("on");
    t.TRUNRIGHY = true;
    hide(t.rightCross);
    show(t.rightTick);
    t.curectturn();
  } else {
    log("off");
    t.wrongturn();
  }
}

void Trcficplayer::triggerLeft(SceneObject& zone) {
  if (zone.tag() != "rightindicator") return;
  vehicleOf(trafic->PlayerVehicle()).indicator = Indicator::Off;
  hide(trafic->rightoff);
  disarm(zone);
}

void Trcficplayer::haltAtZone(SceneObject& zone) {
  SceneObject& vehicle = trafic->PlayerVehicle();
  disarm(zone);
  bodyOf(vehicle).drag = kHaltDrag;
  // Nothing releases it: every zone that halts the vehicle ends the level.
  bodyOf(vehicle).kinematic = true;
  hide(trafic->mianui);
  parkOn(tweens(), vehicle, zone, kHaltGlide);
  hide(zone.child(0));
}

TimedRoutine Trcficplayer::DELYTRAIN() {
  co_await seconds(1);
  show(trafic->TRAIN);
  co_await seconds(8);
  hide(trafic->path->child(0));
  show(trafic->path->child(3));
  bodyOf(trafic->PlayerVehicle()).drag = kAfterTrainDrag;
  show(trafic->mianui);
}

TimedRoutine Trcficplayer::delyIn() {
  co_await seconds(3);
  trafic->complete();
}

TimedRoutine Trcficplayer::TESTDELY() {
  co_await seconds(3);
  show(trafic->TESTDRIVE);
}

TimedRoutine Trcficplayer::delyInN() {
  co_await seconds(1);
  trafic->startRoutine(trafic->FIAL());
}

TimedRoutine Trcficplayer::fff() {
  co_await seconds(2);
  hide(trafic->mianui);
  show(trafic->fuelpp);
}

void Trcficplayer::describe(Fields& f) {
  f("trafic", trafic)("distance", distance)("height", height);
  f.op("DELYTRAIN", &Trcficplayer::DELYTRAIN)
      .op("delyIn", &Trcficplayer::delyIn)
      .op("delyInN", &Trcficplayer::delyInN)
      .op("TESTDELY", &Trcficplayer::TESTDELY)
      .op("fff", &Trcficplayer::fff);
}
