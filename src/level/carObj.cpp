/*
 * Applies the full state for the camera's current mode on every tick, keeping no record of the
 * last view, so a mode switched elsewhere takes effect at the next tick.
 */
#include "level/carObj.h"

#include "level/LevelFrame.h"
#include "platform/VehicleKit.h"

namespace {
void setEngineVolumes(SceneObject& vehicle, float volume) {
  Vehicle& engine = levelframe::vehicleOf(vehicle);
  engine.maxEngineVolume = volume;
  engine.idleEngineVolume = volume;
}
} // namespace

void carObj::tick() {
  if (drivingCam->mode == CameraMode::FirstPerson) {
    setEngineVolumes(*PLAYER, 0.1f);
    hide(carBodyMesh);
    show(interior);
  } else {
    show(carBodyMesh);
    hide(interior);
    setEngineVolumes(*PLAYER, 0.5f);
  }
}

void carObj::describe(Fields& f) {
  f("carBodyMesh", carBodyMesh)("PLAYER", PLAYER)("interior", interior)("drivingCam", drivingCam);
}
