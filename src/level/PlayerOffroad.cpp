/*
 * Turns the tagged zones the offroad vehicle enters into stops that the OFFROADMODE controller
 * plays out. Each stop switches the camera to third person and starts timed routines side by side,
 * so their waits have to fit one another. Pick-up and drop-off leave the parking to doorAnim,
 * while the finish parks the vehicle here and heads straight for completion. Collisions run apart
 * from the stops, with hits_ deciding which timer may hide the note.
 */
#include "level/PlayerOffroad.h"

#include "level/LevelFrame.h"
#include "level/busObjects.h"
#include "platform/Physics.h"
#include "platform/VehicleKit.h"
#include "shell/LevelSelection.h"

using namespace levelframe;

void PlayerOffroad::wake() {
  offmode->drivingCam->distance = distance;
  offmode->drivingCam->height = height;
  clock().setTimeScale(1);
}

void PlayerOffroad::triggerEntered(SceneObject& zone) {
  const std::string& tag = zone.tag();
  if (tag == "pickpasnger")
    pickUp(zone);
  else if (tag == "Droppasnger")
    dropOff(zone);
  else if (tag == "COMMPLETEL_5")
    finish(zone);
}

void PlayerOffroad::pickUp(SceneObject& zone) {
  OFFROADMODE& game = *offmode;
  SceneObject& vehicle = game.PlayerVehicle();
  game.drivingCam->mode = CameraMode::ThirdPerson;
  // This drag stays until doorAnim sets 0.01 near its end, 17 s later.
  bodyOf(vehicle).drag = 10;
  device().vibrate();
  startRoutine(DELYIN());
  // The figure lists are indexed by level number, so they need an element for each level with such
  // a stop.
  startRoutine(game.doorAnim(zone, busObjectsOf(vehicle).pickpasnger[LevelSelection::levelNO]));
  disarm(zone);
  hide(zone.child(0));
  startRoutine(game.onnpath());
}

void PlayerOffroad::dropOff(SceneObject& zone) {
  OFFROADMODE& game = *offmode;
  game.drivingCam->mode = CameraMode::ThirdPerson;
  startRoutine(delyinnn());
  startRoutine(game.doorAnim(
      zone, busObjectsOf(game.PlayerVehicle()).DDroppasnger[LevelSelection::levelNO]));
  disarm(zone);
  hide(zone.child(0));
  startRoutine(game.DropCom());
}

// The finish: no door, no figure, no drag change; the vehicle stays parked on the zone.
void PlayerOffroad::finish(SceneObject& zone) {
  OFFROADMODE& game = *offmode;
  SceneObject& vehicle = game.PlayerVehicle();
  game.drivingCam->mode = CameraMode::ThirdPerson;
  bodyOf(vehicle).kinematic = true;
  hide(game.mainui);
  parkOn(tweens(), vehicle, zone, 3);
  disarm(zone);
  hide(zone.child(0));
  startRoutine(game.SIMPLEPOSITION());
}

void PlayerOffroad::collided(const Collision& collision) {
  if (collision.otherTag != "Untagged") return;
  offmode->immmm();
  showCollisionNote(device(), Notes);
  // Each note stays its 2.7 s: an earlier hit's time running out leaves a newer note up.
  const int hit = ++hits_;
  // With hits at 0 s and 1 s, the first timer fires at 2.7 s holding 1 while hits_ is 2, and does
  // nothing; the second hides the note at 3.7 s.
  callAfter(2.7, [this, hit] {
    if (hit == hits_) noteOff();
  });
}

void PlayerOffroad::noteOff() {
  hideNotes(Notes);
}

TimedRoutine PlayerOffroad::DELYIN() {
  co_await seconds(0.2);
  holdOrbit(*offmode->drivingCam, orbitXval, orbitYval);
}

TimedRoutine PlayerOffroad::delyinnn() {
  co_await seconds(0.2);
  holdOrbit(*offmode->drivingCam, orbitX2val, orbity2val);
}

void PlayerOffroad::describe(Fields& f) {
  f("distance", distance)("height", height)("offmode", offmode)("Notes", Notes)(
      "orbitXval", orbitXval)("orbitYval", orbitYval)("orbitX2val", orbitX2val)("orbity2val",
                                                                                orbity2val);
  f.op("noteOff", &PlayerOffroad::noteOff)
      .op("DELYIN", &PlayerOffroad::DELYIN)
      .op("delyinnn", &PlayerOffroad::delyinnn);
}
