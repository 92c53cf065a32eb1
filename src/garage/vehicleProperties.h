#pragma once
// One showroom vehicle: where the camera views it from, its price, its body material and its
// liveries for each of the five countries.

#include "platform/Behaviour.h"

class vehicleProperties : public Behaviour {
public:
  Ref<SceneObject> carFocusCamPosition;
  int Price = 0;
  Ref<Material> busMat;
  List<Ref<Texture>> pakistaniTexture;
  List<Ref<Texture>> indianTexture;
  List<Ref<Texture>> brazeiliTexture;
  List<Ref<Texture>> turkishTexture;
  List<Ref<Texture>> indonasianTexture;

  void describe(Fields& f) override {
    f("carFocusCamPosition", carFocusCamPosition)("Price", Price)("busMat", busMat)(
        "pakistaniTexture", pakistaniTexture)("indianTexture", indianTexture)(
        "brazeiliTexture", brazeiliTexture)("turkishTexture", turkishTexture)("indonasianTexture",
                                                                              indonasianTexture);
  }
};

// The vehicleProperties of a showroom vehicle; a vehicle without one is a missing reference.
inline vehicleProperties& propertiesOf(SceneObject& vehicle) {
  if (auto* properties = vehicle.behaviour<vehicleProperties>()) return *properties;
  throw MissingReference("vehicleProperties of " + vehicle.path());
}
