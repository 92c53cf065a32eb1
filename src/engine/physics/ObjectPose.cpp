/*
 * Walks the parent chain to sum transform versions, for cheap change checks, or to multiply local
 * scales.
 */
#include "engine/physics/ObjectPose.h"

#include "engine/EngineAccess.h"

#include "platform/SceneObject.h"

namespace engine {

std::uint64_t worldPoseVersion(const SceneObject& object) {
  std::uint64_t sum = 0;
  for (const SceneObject* o = &object; o; o = o->parent())
    sum += EngineAccess::transformVersion(*o);
  return sum;
}

// Yields 0 when object is top itself; if top is not an ancestor, the walk continues to the root.
std::uint64_t poseVersionBelow(const SceneObject& object, const SceneObject& top) {
  std::uint64_t sum = 0;
  for (const SceneObject* o = &object; o && o != &top; o = o->parent())
    sum += EngineAccess::transformVersion(*o);
  return sum;
}

// Multiplies per component, so rotations between the levels have no effect on the result.
Vec3 worldScale(const SceneObject& object) {
  Vec3 scale(1.0f);
  for (const SceneObject* o = &object; o; o = o->parent())
    scale *= o->localScale();
  return scale;
}

} // namespace engine
