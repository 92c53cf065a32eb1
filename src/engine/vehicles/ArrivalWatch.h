#pragma once
// Whether a vehicle has reached a target, frame by frame, the way the target itself hears of it.
// A target with trigger box colliders is a zone: the vehicle arrives in the frame whose physics
// step made the zone report it entering (the zone armed, the vehicle's boxes newly overlapping
// the zone's box, as the physics' trigger zones decide it). Any other target is reached within
// a small radius of its position, on the ground plane.

#include "platform/Math.h"

#include <vector>

class BoxCollider;
class SceneObject;

namespace engine {

class PhysicsWorld;

class ArrivalWatch {
public:
  static constexpr float kReach = 2.5f;

  ArrivalWatch(SceneObject& target, SceneObject& vehicle, PhysicsWorld& world);

  bool isZone() const noexcept { return !zones_.empty(); }
  // Whether the zone holds the vehicle now (it would report no entering).
  bool inside() const;
  // Before each frame the vehicle drives.
  void beforeFrame();
  // After that frame: true if the target heard of the vehicle arriving in it.
  bool arrivedInFrame();
  // Whether the zone is armed (enabled and active); always true for a plain target.
  bool armed() const;

private:
  // The zone colliders that would report now: enabled, on an active target.
  std::vector<const BoxCollider*> armedZones() const;
  bool overlaps(const std::vector<const BoxCollider*>& zones) const;

  SceneObject& target_;
  SceneObject& vehicle_;
  PhysicsWorld& world_;
  std::vector<const BoxCollider*> zones_;
  std::vector<const BoxCollider*> armedBefore_;
  bool occupied_ = false;
};

} // namespace engine
