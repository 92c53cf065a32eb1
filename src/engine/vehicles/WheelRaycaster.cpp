#include "engine/vehicles/WheelRaycaster.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletCollisionCommon.h>

namespace engine {

namespace {
struct GroundUnderWheel final : btCollisionWorld::ClosestRayResultCallback {
  GroundUnderWheel(const btVector3& from, const btVector3& to, const btCollisionObject& own,
                   bool exact)
      : ClosestRayResultCallback(from, to), chassis(&own) {
    if (exact) m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
  }
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (object == chassis || !object->hasContactResponse()) return false;
    return ClosestRayResultCallback::needsCollision(proxy);
  }
  const btCollisionObject* chassis;
};
} // namespace

void* WheelRaycaster::castRay(const btVector3& from, const btVector3& to,
                              btVehicleRaycasterResult& result) {
  // The GJK cast lands exactly on boxes but can miss a very large one far from its centre;
  // the default cast always finds it, a few centimetres high. A wheel must never miss.
  for (const bool exact : {true, false}) {
    GroundUnderWheel hit(from, to, chassis_, exact);
    world_.rayTest(from, to, hit);
    if (!hit.hasHit()) continue;
    result.m_hitPointInWorld = hit.m_hitPointWorld;
    result.m_hitNormalInWorld = hit.m_hitNormalWorld.normalized();
    result.m_distFraction = hit.m_closestHitFraction;
    return const_cast<btCollisionObject*>(hit.m_collisionObject);
  }
  return nullptr;
}

} // namespace engine
