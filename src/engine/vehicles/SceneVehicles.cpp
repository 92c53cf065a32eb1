/*
 * Collects a scene's vehicles and driving components as the scene grows, and looks up the ones in
 * use. The gear control and camera lookups scan first; driven does not, so it knows just what an
 * earlier scan took in. Entries are held by unique_ptr, so a VehicleEntry pointer stays valid
 * while the list grows.
 */
#include "engine/vehicles/SceneVehicles.h"

#include "engine/Scene.h"
#include "engine/physics/DrivenVehicle.h"
#include "engine/vehicles/DrivingControl.h"
#include "engine/vehicles/IndicatorTelltale.h"
#include "engine/vehicles/Speedometer.h"

#include "platform/Physics.h"
#include "platform/SceneObject.h"
#include "platform/VehicleKit.h"

namespace engine {

void SceneVehicles::scan() {
  const auto& objects = scene->objects();
  // scanned carries over between calls, so each object is looked at once; this relies on new
  // objects being appended. A component added after that look is not noticed.
  for (; scanned < objects.size(); ++scanned) {
    SceneObject& object = *objects[scanned];
    if (object.removed()) continue;
    if (auto* gear = object.get<GearControl>()) gears.push_back(gear);
    if (auto* camera = object.get<DrivingCamera>()) cameras.push_back(camera);
    if (auto* control = object.get<DrivingControl>()) controls.push_back(control);
    if (auto* telltale = object.get<IndicatorTelltale>()) telltales.push_back(telltale);
    if (auto* needle = object.get<SpeedNeedle>()) needles.push_back(needle);
    if (auto* letter = object.get<GearLetter>()) gearLetters.push_back(letter);
    auto* vehicle = object.get<Vehicle>();
    if (!vehicle || !object.get<RigidBody>()) continue;
    auto entry = std::make_unique<VehicleEntry>();
    entry->object = &object;
    entry->vehicle = vehicle;
    entry->setup = readVehicleSetup(object, scene->app().failures);
    entries.push_back(std::move(entry));
  }
}

VehicleEntry* SceneVehicles::driven() {
  SceneObject* object = drivenVehicle(*scene);
  if (!object) return nullptr;
  for (auto& entry : entries)
    if (entry->object == object) return entry.get();
  return nullptr;
}

GearControl* SceneVehicles::gearControl() {
  scan();
  // The lists keep pointers to components since removed, so each lookup has to check.
  for (GearControl* gear : gears)
    if (!gear->removed()) return gear;
  return nullptr;
}

DrivingCamera* SceneVehicles::drivingCamera() {
  scan();
  for (DrivingCamera* camera : cameras)
    if (!camera->removed() && camera->object().activeInHierarchy()) return camera;
  return nullptr;
}

} // namespace engine
