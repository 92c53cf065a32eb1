/*
 * Turns the vehicle's trigger and collision events into stops and notes. The zone's tag picks the
 * stop, which acts on the vehicle and camera at once and leaves the delayed part to timed
 * routines. The passenger stops share one pattern: third-person camera, door animation, zone
 * disarmed, marker child hidden, and orbit angles set shortly after.
 */
#include "level/Player.h"

#include "level/LevelFrame.h"
#include "level/busObjects.h"
#include "platform/Physics.h"
#include "platform/VehicleKit.h"
#include "shell/LevelSelection.h"

using namespace levelframe;

// Replaces the driving camera's distance and height with this object's own values.
void Player::wake() {
  DrivingCamera* camera = game->drivingCamObject->get<DrivingCamera>();
  if (!camera) throw MissingReference("driving camera on drivingCamObject");
  camera->distance = distance;
  camera->height = height;
  clock().setTimeScale(1);
}

void Player::triggerEntered(SceneObject& zone) {
  const std::string& tag = zone.tag();
  if (tag == "pickpasnger")
    pickUp(zone);
  else if (tag == "refuel")
    refuelStop(zone);
  else if (tag == "masgF")
    game->fuelbtn();
  else if (tag == "Droppasnger")
    dropOff(zone);
}

void Player::pickUp(SceneObject& zone) {
  Gameplay& g = *game;
  SceneObject& vehicle = g.PlayerVehicle();
  g.drivingCam->mode = CameraMode::ThirdPerson;
  bodyOf(vehicle).drag = 10;
  device().vibrate();
  startRoutine(DELYIN());
  startRoutine(g.doorAnim(zone, busObjectsOf(vehicle).pickpasnger[LevelSelection::levelNO]));
  // Without this, entering the zone again would start the whole stop a second time.
  disarm(zone);
  hide(zone.child(0));
  startRoutine(g.dmsge());
  g.reversssimage();
}

void Player::refuelStop(SceneObject& zone) {
  device().vibrate();
  // A kinematic body no longer answers to forces, which holds the vehicle while fff waits to swap
  // the main UI for fuelpp.
  bodyOf(game->PlayerVehicle()).kinematic = true;
  hide(zone.child(0));
  startRoutine(fff());
}

// Uses the DDroppasnger entry and the second pair of orbit lists, where pickUp uses pickpasnger
// and the first.
void Player::dropOff(SceneObject& zone) {
  Gameplay& g = *game;
  g.drivingCam->mode = CameraMode::ThirdPerson;
  startRoutine(delyinnn());
  startRoutine(
      g.doorAnim(zone, busObjectsOf(g.PlayerVehicle()).DDroppasnger[LevelSelection::levelNO]));
  disarm(zone);
  hide(zone.child(0));
  startRoutine(g.DropCom());
}

void Player::collided(const Collision& collision) {
  // Only objects tagged exactly "Untagged" count as hits; any other tag is ignored.
  if (collision.otherTag != "Untagged") return;
  game->immmm();
  showCollisionNote(device(), Notes);
  // Each note stays its 2.7 s: an earlier hit's time running out leaves a newer note up.
  const int hit = ++hits_;
  // Hits at 0 s and 1 s take numbers 1 and 2: at 2.7 s the first callback finds 2 and does
  // nothing, and at 3.7 s the second hides the notes.
  callAfter(2.7, [this, hit] {
    if (hit == hits_) noteOff();
  });
}

void Player::noteOff() {
  hideNotes(Notes);
}

TimedRoutine Player::DELYIN() {
  // The level's angles are read and applied only after this wait.
  co_await seconds(0.2);
  holdOrbit(*game->drivingCam, orbitXval, orbitYval);
}

TimedRoutine Player::delyinnn() {
  co_await seconds(0.2);
  holdOrbit(*game->drivingCam, orbitX2val, orbity2val);
}

TimedRoutine Player::fff() {
  co_await seconds(2);
  hide(game->mainui);
  show(game->fuelpp);
}

void Player::describe(Fields& f) {
  f("game", game)("Notes", Notes)("distance", distance)("height", height)("orbitXval", orbitXval)(
      "orbitYval", orbitYval)("orbitX2val", orbitX2val)("orbity2val", orbity2val);
  f.op("noteOff", &Player::noteOff)
      .op("DELYIN", &Player::DELYIN)
      .op("delyinnn", &Player::delyinnn)
      .op("fff", &Player::fff);
}
