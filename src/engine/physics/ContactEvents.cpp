/*
 * Hands the held reports to the scene in the order they were added, then empties the list.
 */
#include "engine/physics/ContactEvents.h"

#include "engine/Scene.h"

#include "platform/Physics.h"
#include "platform/SceneObject.h"

namespace engine {

void ContactEvents::deliver(Scene& scene) {
  for (const Event& e : events_) {
    // Tested at delivery, not when added, because an earlier handler in this loop may have removed
    // either object.
    if (e.object->removed() || e.other->removed()) continue;
    switch (e.kind) {
    case Kind::Entered:
      scene.deliverTriggerEntered(*e.object, *e.other);
      break;
    case Kind::Left:
      scene.deliverTriggerLeft(*e.object, *e.other);
      break;
    case Kind::Collided:
      scene.deliverCollision(*e.object, Collision{*e.other, e.other->tag()});
      break;
    }
  }
  events_.clear();
}

} // namespace engine
