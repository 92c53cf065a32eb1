#pragma once
// Collision reports: after each step, the pairs of objects whose shapes touch (Bullet's contact
// manifolds) are compared with those of the step before, and a pair that began touching is
// reported once to both sides. Rays make no manifolds, so they never report.

#include "engine/physics/CollisionOwner.h"

#include <cstdint>
#include <vector>

class btDispatcher;

namespace engine {

class ContactEvents;

class CollisionReports {
public:
  void update(btDispatcher& dispatcher, ContactEvents& events);

private:
  struct Touch {
    std::uint64_t key;
    // The two sides (a body's object, or a static shape's), a before b in creation order, and
    // the objects carrying the touching boxes.
    ContactParty a, b;
    ContactParty carrierA, carrierB;
  };
  void report(std::size_t first, std::size_t last, ContactEvents& events);

  std::vector<Touch> touches_;
  std::vector<std::uint64_t> touching_;
  std::vector<std::uint64_t> previous_;
  std::vector<SceneObject*> told_;
};

} // namespace engine
