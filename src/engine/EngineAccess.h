#pragma once
// What only the engine touches of the platform types: the scene behind an object, its
// transform version and deactivation counters, unchecked list entries, a body's velocity
// version, a sound's play count, a vehicle's speed reading (and, in engine/Slot.h, the field
// slots). The platform classes keep these private and befriend this one; game code cannot
// reach it, engine/ being outside the game libraries' include root.

#include "platform/Physics.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"
#include "platform/Sound.h"
#include "platform/VehicleKit.h"

#include <cstdint>
#include <vector>

namespace engine {

class Scene;

struct EngineAccess {
  static Scene& scene(const SceneObject& object) noexcept { return *object.scene_; }
  // Grows on every change of the object's own transform (systems use it to see teleports).
  static std::uint64_t transformVersion(const SceneObject& object) noexcept {
    return object.transformVersion_;
  }
  // Grows each time the object stops being active in hierarchy; a routine remembers it at its
  // start and stops once it has changed.
  static std::uint64_t deactivations(const SceneObject& object) noexcept {
    return object.deactivations_;
  }
  // The entries without the failure rule, for loaders and inspectors.
  template <class T> static std::vector<T>& items(List<T>& list) noexcept { return list.items_; }
  template <class T> static const std::vector<T>& items(const List<T>& list) noexcept {
    return list.items_;
  }
  // Grows on every setVelocity, so physics sees a velocity set by code.
  static std::uint64_t velocityVersion(const RigidBody& body) noexcept {
    return body.velocityVersion_;
  }
  // Grows on every play, so the audio system can restart a sound played again.
  static std::uint64_t plays(const Sound& sound) noexcept { return sound.plays_; }
  // Written by the vehicle physics after each step.
  static void setSpeedReading(Vehicle& vehicle, float kmh) noexcept { vehicle.speed_ = kmh; }
};

} // namespace engine
