#pragma once
// How a vehicle's wheels find the ground: the closest solid shape under each wheel, never the
// vehicle's own body. Rays make no contacts, so wheels are never reported as collisions.

#include <BulletDynamics/Vehicle/btVehicleRaycaster.h>

class btCollisionObject;
class btCollisionWorld;

namespace engine {

class WheelRaycaster final : public btVehicleRaycaster {
public:
  WheelRaycaster(btCollisionWorld& world, const btCollisionObject& chassis)
      : world_(world), chassis_(chassis) {}
  void* castRay(const btVector3& from, const btVector3& to,
                btVehicleRaycasterResult& result) override;

private:
  btCollisionWorld& world_;
  const btCollisionObject& chassis_;
};

} // namespace engine
