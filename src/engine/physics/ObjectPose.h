#pragma once
// World-pose helpers for the physics: what a scene object's pose depends on, and its scale.

#include "platform/Math.h"

#include <cstdint>

class SceneObject;

namespace engine {

// The sum of the transform versions of the object and its ancestors. Versions only grow, so
// the sum changes whenever the object's world pose or scale may have changed.
std::uint64_t worldPoseVersion(const SceneObject& object);
// The same sum from the object up to, not including, top (an ancestor): it changes when the
// object moves relative to top.
std::uint64_t poseVersionBelow(const SceneObject& object, const SceneObject& top);
// The product of the local scales of the object and its ancestors.
Vec3 worldScale(const SceneObject& object);

} // namespace engine
