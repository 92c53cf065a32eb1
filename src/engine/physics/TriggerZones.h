#pragma once
// The trigger zones of a scene (box colliders marked trigger) and the bodies inside each. After
// every step a zone's box is compared with the collider boxes of every body in the world, so a
// body that appears inside (a teleport, a zone shown around it) counts from that step on.

#include "engine/physics/OrientedBox.h"

#include <cstdint>
#include <memory>
#include <vector>

class BoxCollider;
class SceneObject;

namespace engine {

class ContactEvents;
class PhysicsBody;

class TriggerZones {
public:
  // ownBody: the body the zone's collider belongs to (it moves with it, and never sees it).
  void add(SceneObject& object, BoxCollider& collider, const PhysicsBody* ownBody);
  // Decides who is inside each zone now and queues the entered and left reports. A zone that is
  // disabled or inactive forgets its bodies silently; so does a zone whose body left the world
  // or lost the colliders that were inside.
  void update(const std::vector<std::unique_ptr<PhysicsBody>>& bodies, ContactEvents& events);
  std::size_t size() const noexcept { return zones_.size(); }

private:
  // An object that was told it entered the zone: a body's object or the carrier of one of
  // its colliders.
  struct Occupant {
    SceneObject* object;
    const PhysicsBody* body;
    bool operator==(const Occupant&) const = default;
  };
  struct Zone {
    SceneObject* object = nullptr;
    BoxCollider* collider = nullptr;
    const PhysicsBody* ownBody = nullptr;
    OrientedBox box;
    Vec3 boundsMin{0.0f};
    Vec3 boundsMax{0.0f};
    std::uint64_t poseVersion = ~std::uint64_t{0};
    Vec3 size{0.0f};
    Vec3 center{0.0f};
    std::vector<const PhysicsBody*> bodies;
    std::vector<Occupant> occupants;
  };
  static void measure(Zone& zone);
  static bool stillPresent(const Occupant& occupant);
  void collectInside(const Zone& zone, const std::vector<std::unique_ptr<PhysicsBody>>& bodies);

  std::vector<Zone> zones_;
  // Scratch lists of one zone's update, kept to avoid allocating each step.
  std::vector<const PhysicsBody*> bodiesNow_;
  std::vector<Occupant> occupantsNow_;
};

} // namespace engine
