/*
 * Turns the dispatcher's contact points into Touch records, sorts them by object pair and reports
 * the pairs that were not touching at the previous update. The sorted keys of one update become
 * previous_ for the next, so update has to run once after each step. A pair that separates drops
 * out of the keys and is reported again when it next touches.
 */
#include "engine/physics/CollisionReports.h"

#include "engine/physics/ContactEvents.h"

#include "platform/SceneObject.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>

namespace engine {

void CollisionReports::update(btDispatcher& dispatcher, ContactEvents& events) {
  touches_.clear();
  const int manifolds = dispatcher.getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    const btPersistentManifold& m = *dispatcher.getManifoldByIndexInternal(i);
    // A manifold can exist while the shapes are merely near each other; without contact points it
    // is no touch.
    if (m.getNumContacts() == 0) continue;
    const auto* owner0 = static_cast<const CollisionOwner*>(m.getBody0()->getUserPointer());
    const auto* owner1 = static_cast<const CollisionOwner*>(m.getBody1()->getUserPointer());
    if (!owner0 || !owner1 || owner0->party.object == owner1->party.object) continue;
    const bool swap = owner1->party.order < owner0->party.order;
    for (int p = 0; p < m.getNumContacts(); ++p) {
      const btManifoldPoint& point = m.getContactPoint(p);
      Touch t;
      t.a = owner0->party;
      t.b = owner1->party;
      // The point's index selects the compound child that was hit; an index outside the children
      // falls back to the owner itself.
      t.carrierA = owner0->child(point.m_index0);
      t.carrierB = owner1->child(point.m_index1);
      if (swap) {
        std::swap(t.a, t.b);
        std::swap(t.carrierA, t.carrierB);
      }
      // The lower order fills the high half, so orders 7 and 3 give (3 << 32) | 7 whichever body
      // Bullet lists first.
      t.key = (std::uint64_t{t.a.order} << 32) | t.b.order;
      touches_.push_back(t);
    }
  }
  // Sorting puts one pair's touches side by side and makes the report order independent of the
  // manifold order.
  std::sort(touches_.begin(), touches_.end(), [](const Touch& x, const Touch& y) {
    if (x.key != y.key) return x.key < y.key;
    if (x.carrierA.order != y.carrierA.order) return x.carrierA.order < y.carrierA.order;
    return x.carrierB.order < y.carrierB.order;
  });

  touching_.clear();
  for (std::size_t first = 0; first < touches_.size();) {
    std::size_t last = first;
    while (last < touches_.size() && touches_[last].key == touches_[first].key)
      ++last;
    touching_.push_back(touches_[first].key);
    // The binary search relies on previous_ being sorted, which holds because keys are appended
    // from the sorted touches_.
    if (!std::binary_search(previous_.begin(), previous_.end(), touches_[first].key))
      report(first, last, events);
    first = last;
  }
  previous_.swap(touching_);
}

void CollisionReports::report(std::size_t first, std::size_t last, ContactEvents& events) {
  // Each side hears of the other once: its own object, then every other object carrying one
  // of its touching boxes.
  const Touch& pair = touches_[first];
  for (int side = 0; side < 2; ++side) {
    const ContactParty& self = side == 0 ? pair.a : pair.b;
    SceneObject& other = *(side == 0 ? pair.b : pair.a).object;
    told_.clear();
    // Starting with the object itself keeps it from being told twice when it also carries a
    // touching box.
    told_.push_back(self.object);
    events.add(ContactEvents::Kind::Collided, *self.object, other);
    for (std::size_t i = first; i < last; ++i) {
      SceneObject* carrier = (side == 0 ? touches_[i].carrierA : touches_[i].carrierB).object;
      if (std::find(told_.begin(), told_.end(), carrier) != told_.end()) continue;
      told_.push_back(carrier);
      events.add(ContactEvents::Kind::Collided, *carrier, other);
    }
  }
}

} // namespace engine
