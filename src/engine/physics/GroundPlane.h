#pragma once
// Unbounded flat ground through the object's position, its surface facing the object's up
// (local y): the roads and floors of the built-up levels. Bounded slabs are box colliders.
// It blocks bodies and reports collisions like a static box collider.

#include "platform/Component.h"

namespace engine {

class GroundPlane final : public Component {};

} // namespace engine
