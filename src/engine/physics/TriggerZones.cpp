/*
 * Finds which bodies are inside each trigger zone by comparing oriented boxes, and queues the
 * changes since the last update as entered and left events. For a live zone, the cached world box
 * is refreshed if needed, the scratch lists are filled with what is inside now, and these are
 * compared with the zone's remembered lists before replacing them. Zones hold plain pointers to
 * objects, colliders and bodies, so those must outlive their use here.
 */
#include "engine/physics/TriggerZones.h"

#include "engine/physics/ContactEvents.h"
#include "engine/physics/ObjectPose.h"
#include "engine/physics/PhysicsBody.h"

#include "platform/Physics.h"
#include "platform/SceneObject.h"

#include <algorithm>

namespace engine {

namespace {
template <class T> bool contains(const std::vector<T>& list, const T& item) {
  return std::find(list.begin(), list.end(), item) != list.end();
}

// A gap on one axis is enough to be apart. The comparison is strict, so bounds that just touch go
// on to the exact test.
bool boundsApart(Vec3 minA, Vec3 maxA, Vec3 minB, Vec3 maxB) {
  return glm::any(glm::lessThan(maxA, minB)) || glm::any(glm::lessThan(maxB, minA));
}
} // namespace

void TriggerZones::add(SceneObject& object, BoxCollider& collider, const PhysicsBody* ownBody) {
  Zone zone;
  zone.object = &object;
  zone.collider = &collider;
  zone.ownBody = ownBody;
  zones_.push_back(std::move(zone));
}

void TriggerZones::measure(Zone& zone) {
  const SceneObject& o = *zone.object;
  const Vec3 scale = worldScale(o);
  const Quat rotation = o.rotation();
  zone.size = zone.collider->size;
  zone.center = zone.collider->center;
  zone.poseVersion = worldPoseVersion(o);
  // The centre is scaled before it is rotated, as both are in the object's own axes. The absolute
  // value keeps half extents positive under mirroring: size 4 at scale -0.5 gives 1.
  zone.box = OrientedBox::at(o.position() + rotation * (scale * zone.center), rotation,
                             glm::abs(scale * zone.size) * 0.5f);
  zone.boundsMin = zone.box.boundsMin();
  zone.boundsMax = zone.box.boundsMax();
}

// Separates walking out from ceasing to exist: a left report is due only if the body is in the
// world with colliders and the object is still the body's own or carries a live collider of it.
bool TriggerZones::stillPresent(const Occupant& occupant) {
  const PhysicsBody& body = *occupant.body;
  if (!body.inWorld() || body.colliderBoxes().empty()) return false;
  return occupant.object == &body.object() || body.carriesLiveCollider(*occupant.object);
}

void TriggerZones::collectInside(const Zone& zone,
                                 const std::vector<std::unique_ptr<PhysicsBody>>& bodies) {
  bodiesNow_.clear();
  occupantsNow_.clear();
  for (const auto& owned : bodies) {
    const PhysicsBody& body = *owned;
    if (!body.inWorld() || &body == zone.ownBody || !body.seenByZones() ||
        body.colliderBoxes().empty())
      continue;
    // This cheap test spares distant bodies the box-by-box comparison.
    if (boundsApart(zone.boundsMin, zone.boundsMax, body.boundsMin(), body.boundsMax())) continue;
    const std::size_t first = occupantsNow_.size();
    for (const PhysicsBody::ColliderBox& c : body.colliderBoxes()) {
      if (!overlaps(zone.box, c.box)) continue;
      // The body's object is listed once, ahead of its carriers. Two overlapping colliders on one
      // child give two occupants, the body's object and the child; a collider on the body's object
      // itself adds nothing more.
      if (occupantsNow_.size() == first) occupantsNow_.push_back({&body.object(), &body});
      const Occupant carrier{c.carrier.object, &body};
      if (!contains(occupantsNow_, carrier)) occupantsNow_.push_back(carrier);
    }
    if (occupantsNow_.size() != first) bodiesNow_.push_back(&body);
  }
}

void TriggerZones::update(const std::vector<std::unique_ptr<PhysicsBody>>& bodies,
                          ContactEvents& events) {
  for (Zone& zone : zones_) {
    const SceneObject& o = *zone.object;
    if (!zone.collider->enabled || !o.activeInHierarchy() || o.removed()) {
      // With the lists emptied, a body still inside when the zone comes back is reported as
      // entering again.
      zone.bodies.clear();
      zone.occupants.clear();
      continue;
    }
    if (zone.poseVersion != worldPoseVersion(o) || zone.size != zone.collider->size ||
        zone.center != zone.collider->center)
      measure(zone);
    collectInside(zone, bodies);

    for (const Occupant& was : zone.occupants)
      if (!contains(occupantsNow_, was) && stillPresent(was))
        events.add(ContactEvents::Kind::Left, *was.object, *zone.object);
    // The zone's own reports go by body, so a body with several colliders inside gives the zone
    // one event, while each carrier gets its own above.
    for (const PhysicsBody* was : zone.bodies)
      if (!contains(bodiesNow_, was) && was->inWorld() && !was->colliderBoxes().empty())
        events.add(ContactEvents::Kind::Left, *zone.object, was->object());
    for (const Occupant& now : occupantsNow_)
      if (!contains(zone.occupants, now))
        events.add(ContactEvents::Kind::Entered, *now.object, *zone.object);
    for (const PhysicsBody* now : bodiesNow_)
      if (!contains(zone.bodies, now))
        events.add(ContactEvents::Kind::Entered, *zone.object, now->object());

    // The remembered lists change only after all four comparisons, which need the old contents;
    // assign reuses their storage.
    zone.occupants.assign(occupantsNow_.begin(), occupantsNow_.end());
    zone.bodies.assign(bodiesNow_.begin(), bodiesNow_.end());
  }
}

} // namespace engine
