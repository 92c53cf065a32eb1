#pragma once
// The showroom: pages through the vehicles with a gliding camera, shows each one's price or
// that it is owned, buys and selects vehicles, and puts the liveries on them. Its first start
// is a new player's set-up (starting coins, first liveries) and lets the first-run gate skip
// its panel from then on.

#include "garage/RotateCamWithTouch.h"

#include "platform/Behaviour.h"
#include "platform/Widgets.h"

#include <string>

class vehicleProperties;

class garage : public Behaviour {
public:
  List<Ref<SceneObject>> vehicles;
  Ref<SceneObject> warninng;
  Ref<RotateCamWithTouch> cameraRot;
  Ref<SceneObject> mainCam;
  // The vehicle on show; lives for the run of the app.
  static inline int vehicleNo = 0;
  bool isSlerp = false;
  Ref<Button> next;
  Ref<Button> pervious;
  Ref<SceneObject> selectBtn;
  Ref<SceneObject> lockImg;
  Ref<SceneObject> unlockBtn;
  Ref<Text> vehicleprice;
  Ref<Text> TOTALBALNCE;

  // Liveries. The list in use is a copy of one vehicle's list for one country; it stays empty
  // until a list is first chosen.
  List<Ref<Texture>> currentCountry;
  // The chosen country; lives for the run of the app (the driver profile's flag sets it too).
  static inline std::string currentCountryName;
  int textureNum = 0;
  int currVehicle = 0;

  // Showroom and purchase.
  void start() override;
  void tick() override;
  void moved();
  void nextVehicle();
  void prevVehicle();
  void checkLock();
  void selectVehicle();
  void buyVehicle();
  TimedRoutine warning();

  // Liveries.
  void setTexturesAtStart();
  void setAllTextures();
  void garageTextures(std::string countryName);
  void setTextures(int textureNo);
  void setCurrentTexturesCountryNumber();

  void describe(Fields& f) override;

private:
  vehicleProperties& onShow();
  void moveCamera();
  void page();
};
