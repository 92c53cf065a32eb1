/*
 * Detects arrival by comparing the vehicle's overlap with the target's trigger boxes from one
 * frame to the next, or by plain distance when the target has none. The trigger boxes are gathered
 * once, at construction. Around each frame's physics step, beforeFrame records which are armed and
 * arrivedInFrame tests against that record, with occupied_ carrying the last result forward.
 */
#include "engine/vehicles/ArrivalWatch.h"

#include "engine/physics/ObjectPose.h"
#include "engine/physics/OrientedBox.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"

#include "platform/Physics.h"
#include "platform/SceneObject.h"

namespace engine {

ArrivalWatch::ArrivalWatch(SceneObject& target, SceneObject& vehicle, PhysicsWorld& world)
    : target_(target), vehicle_(vehicle), world_(world) {
  for (const auto& c : target.components())
    if (auto* box = dynamic_cast<BoxCollider*>(c.get()); box && box->trigger) zones_.push_back(box);
  // A vehicle that starts inside an armed zone counts as already there, so it must leave, or the
  // zone be disarmed, before an arrival is reported.
  occupied_ = inside();
}

std::vector<const BoxCollider*> ArrivalWatch::armedZones() const {
  std::vector<const BoxCollider*> armed;
  if (!target_.activeInHierarchy() || target_.removed()) return armed;
  for (const BoxCollider* zone : zones_)
    if (zone->enabled) armed.push_back(zone);
  return armed;
}

bool ArrivalWatch::armed() const {
  return zones_.empty() || !armedZones().empty();
}

bool ArrivalWatch::overlaps(const std::vector<const BoxCollider*>& zones) const {
  const PhysicsBody* body = world_.body(vehicle_);
  if (!body || !body->inWorld()) return false;
  const Vec3 scale = worldScale(target_);
  const Quat rotation = target_.rotation();
  for (const BoxCollider* zone : zones) {
    // The centre is scaled before it is rotated, and the absolute value keeps half extents
    // positive under a mirrored scale: size 4 at scale -2 gives 4.
    const OrientedBox box = OrientedBox::at(target_.position() + rotation * (scale * zone->center),
                                            rotation, glm::abs(scale * zone->size) * 0.5f);
    for (const PhysicsBody::ColliderBox& part : body->colliderBoxes())
      if (engine::overlaps(box, part.box)) return true;
  }
  return false;
}

bool ArrivalWatch::inside() const {
  if (zones_.empty()) {
    const Vec3 gap = target_.position() - vehicle_.position();
    return glm::length(glm::vec2(gap.x, gap.z)) <= kReach;
  }
  return overlaps(armedZones());
}

void ArrivalWatch::beforeFrame() {
  armedBefore_ = armedZones();
  // A disarmed zone forgets who was inside: armed again, it reports them entering.
  if (armedBefore_.empty()) occupied_ = false;
}

bool ArrivalWatch::arrivedInFrame() {
  // Without zones there is no entering edge: this stays true for every frame spent within reach.
  if (zones_.empty()) return inside();
  // The zone's handler may disarm it within the frame: it is judged by the colliders that were
  // armed when the frame's step ran.
  const bool overlapping = overlaps(armedBefore_);
  // Compared before occupied_ is overwritten; the other order would never report an entry.
  const bool entered = overlapping && !occupied_;
  occupied_ = overlapping;
  return entered;
}

} // namespace engine
