#include "engine/vehicles/VehicleFeedback.h"

#include "engine/vehicles/RigStepping.h"
#include "engine/vehicles/SceneVehicles.h"

#include "platform/SceneObject.h"
#include "platform/Sound.h"
#include "platform/VehicleKit.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
void showOnly(const std::vector<SceneObject*>& lamps, bool lit) {
  for (SceneObject* lamp : lamps)
    if (!lamp->removed() && lamp->activeSelf() != lit) lamp->setActive(lit);
}
} // namespace

bool showLamps(VehicleEntry& entry, double time) {
  const Indicator indicator = entry.vehicle->indicator;
  const bool lit = indicator != Indicator::Off && std::fmod(time * kBlinkHz, 1.0) < 0.5;
  const bool hazard = indicator == Indicator::Hazard;
  showOnly(entry.setup.leftLamps, lit && (hazard || indicator == Indicator::Left));
  showOnly(entry.setup.rightLamps, lit && (hazard || indicator == Indicator::Right));
  const bool changed = lit != entry.lampsLit;
  entry.lampsLit = lit;
  return changed;
}

void playSounds(VehicleEntry& entry, bool driven, bool hornHeld) {
  if (Sound* horn = entry.setup.horn) {
    const bool wanted = driven && hornHeld;
    if (wanted && !entry.hornOn) horn->play();
    if (!wanted && entry.hornOn) horn->stop();
    entry.hornOn = wanted;
  }
  if (Sound* engine = entry.setup.engineSound) {
    if (driven) {
      if (!engine->playing()) engine->play();
      const float speed = entry.rig ? std::abs(entry.rig->forwardSpeed()) * kKmhPerMs : 0.0f;
      const bool pulling = entry.rig && entry.rig->pulling();
      // Revs rise with the throttle and with the speed.
      const float load = std::clamp(
          0.4f * (pulling ? 1.0f : 0.0f) + 0.6f * speed / entry.setup.topSpeed, 0.0f, 1.0f);
      const Vehicle& v = *entry.vehicle;
      engine->volume = v.idleEngineVolume + (v.maxEngineVolume - v.idleEngineVolume) * load;
      // The note rises from a low idle to three times as high at full revs.
      engine->pitch = 0.6f + 1.2f * load;
    } else if (entry.engineOn) {
      engine->stop();
    }
    entry.engineOn = driven;
  }
}

void placeCamera(SceneVehicles& v, const VehicleEntry& driven, float dt) {
  if (DrivingCamera* camera = v.drivingCamera())
    v.chase.follow(camera->object(), *camera, *driven.object, driven.setup.cab, dt);
}

} // namespace engine
