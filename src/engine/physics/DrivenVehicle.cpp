/*
 * Scans the scene's objects in stored order and returns the first that passes all four tests, or
 * null when none does.
 */
#include "engine/physics/DrivenVehicle.h"

#include "engine/Scene.h"

#include "platform/Physics.h"
#include "platform/SceneObject.h"

namespace engine {

SceneObject* drivenVehicle(Scene& scene) {
  for (const auto& object : scene.objects())
    if (!object->removed() && object->activeInHierarchy() && object->tag() == "Player" &&
        object->get<RigidBody>())
      return object.get();
  return nullptr;
}

} // namespace engine
