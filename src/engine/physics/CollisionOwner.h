#pragma once
// What a Bullet collision object stands for in the scene, kept as its user pointer: the object
// that contacts are reported to (a body's object, or the object of a static collider) and, for
// a body's compound shape, the object carrying each child box.

#include <cstdint>
#include <vector>

class SceneObject;

namespace engine {

struct ContactParty {
  SceneObject* object = nullptr;
  // Creation order of the object in its scene; reports go out in this order.
  std::uint32_t order = 0;
};

struct CollisionOwner {
  ContactParty party;
  // Indexed by compound child; empty for a plain shape.
  std::vector<ContactParty> children;
  // A body's boxes meet another box's upright edge as if their own upright edges were rounded
  // to this radius (CornerContacts.h); 0 keeps them sharp.
  float cornerRadius = 0.0f;

  const ContactParty& child(int index) const {
    return index >= 0 && static_cast<std::size_t>(index) < children.size()
               ? children[static_cast<std::size_t>(index)]
               : party;
  }
};

} // namespace engine
