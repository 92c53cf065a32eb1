#pragma once
// Follows the driving camera: in first person the vehicle's body gives way to its interior and
// the engine is quieter; otherwise the body shows and the engine plays at half volume.

#include "platform/Behaviour.h"
#include "platform/VehicleKit.h"

class carObj : public Behaviour {
public:
  Ref<SceneObject> carBodyMesh;
  Ref<SceneObject> PLAYER;
  Ref<SceneObject> interior;
  Ref<DrivingCamera> drivingCam;

  void tick() override;
  void describe(Fields& f) override;
};
