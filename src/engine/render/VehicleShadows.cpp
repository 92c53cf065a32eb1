#include "engine/render/VehicleShadows.h"

#include "engine/Scene.h"
#include "engine/render/Environment.h"

#include "platform/Physics.h"
#include "platform/SceneObject.h"
#include "platform/VehicleKit.h"

namespace engine {

namespace {

const BoxCollider* solidBox(const SceneObject& object) {
  for (const auto& component : object.components())
    if (const auto* box = dynamic_cast<const BoxCollider*>(component.get()); box && !box->trigger)
      return box;
  return nullptr;
}

} // namespace

void giveVehiclesShadows(Scene& scene) {
  // By index: adding a shadow does not add objects, but keeps the walk clear of the list.
  const auto& objects = scene.objects();
  for (std::size_t i = 0; i < objects.size(); ++i) {
    SceneObject& object = *objects[i];
    if (object.removed() || !object.get<Vehicle>() || object.get<BlobShadow>()) continue;
    const BoxCollider* body = solidBox(object);
    if (!body) continue;
    auto& shadow = object.add<BlobShadow>();
    // The body's size plus a margin in metres: the shadow spreads past the wheels.
    shadow.size = {body->size.x * 1.15f + 0.3f, body->size.z * 1.08f + 0.3f};
    shadow.opacity = 0.55f;
    shadow.offset = {body->center.x, 0.04f, body->center.z};
  }
}

} // namespace engine
