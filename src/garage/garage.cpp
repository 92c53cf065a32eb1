/*
 * Drives the vehicle pager, the purchase and the stored choice. The opening and every page turn go
 * through moveCamera, whose completion callback moved() hands control back. isSlerp marks the
 * glide: while it is set, tick copies the viewing point's rotation onto the camera, and after a
 * page turn the orbit and both paging buttons stay off until arrival. Coins, ownership and the
 * selected vehicle live in the preferences, while vehicleNo is the index that the camera, price
 * and purchase steps share.
 */
#include "garage/garage.h"

#include "garage/vehicleProperties.h"
#include "platform/PrefStore.h"
#include "platform/Tweens.h"
#include "shell/PrefKeys.h"

#include <climits>
#include <string>

namespace {
constexpr int kStartingCoins = 500;
constexpr double kCameraGlideSeconds = 1.0;
constexpr double kWarningSeconds = 2.0;
} // namespace

// Looked up at each call, so it follows vehicleNo; a vehicle without vehicleProperties throws
// MissingReference.
vehicleProperties& garage::onShow() {
  return propertiesOf(*vehicles[vehicleNo]);
}

// The tween moves only the position. Callers set isSlerp as well, or tick would leave the camera
// at its old rotation.
void garage::moveCamera() {
  const Vec3 viewingPoint = onShow().carFocusCamPosition->position();
  tweens().move(*mainCam, viewingPoint, kCameraGlideSeconds, Ease::InOutBack, [this] { moved(); });
}

void garage::start() {
  if (prefs().getInt(prefkeys::oneTIme) != 0) {
    setAllTextures();
  } else {
    // The starting coins come on top of what levels played before the showroom's first
    // opening have earned, so none of it is lost; a fresh install shows 500.
    const int earned = prefs().getInt(prefkeys::coins);
    // The limit is tested before adding because signed overflow is undefined: 200 earned coins
    // become 700, and anything above INT_MAX - 500 becomes INT_MAX.
    prefs().setInt(prefkeys::coins,
                   earned > INT_MAX - kStartingCoins ? INT_MAX : earned + kStartingCoins);
    prefs().setInt(prefkeys::oneTIme, 1);
    setTexturesAtStart();
  }
  vehicleNo = prefs().getInt(prefkeys::currentVehicle);
  if (!vehicles.has(vehicleNo) && vehicles.has(0)) {
    // Only possible when the vehicle list shrank after the choice was stored.
    log("warning: stored " + std::string(prefkeys::currentVehicle) + " " +
        std::to_string(vehicleNo) + " is outside the " + std::to_string(vehicles.count()) +
        " vehicles; showing vehicle 0");
    vehicleNo = 0;
  }
  TOTALBALNCE->setText(std::to_string(prefs().getInt(prefkeys::coins)));
  cameraRot->Target = vehicles[vehicleNo];
  isSlerp = true;
  moveCamera();
  // Only a value of 0 is replaced; one already stored stays as it is.
  if (prefs().getInt(prefkeys::permission) == 0) {
    prefs().setInt(prefkeys::permission, 2);
    log("pref " + std::to_string(prefs().getInt(prefkeys::permission)));
  }
}

void garage::tick() {
  // Rewritten every frame, so a purchase shows in the balance without buyVehicle touching the
  // label.
  TOTALBALNCE->setText(std::to_string(prefs().getInt(prefkeys::coins)));
  // While the camera glides it keeps the viewing point's rotation.
  if (isSlerp) mainCam->setRotation(onShow().carFocusCamPosition->rotation());
}

// Runs when the glide ends. isSlerp has to be off once the orbit is enabled, or tick would
// overwrite the orbit's rotation each frame.
void garage::moved() {
  isSlerp = false;
  cameraRot->setEnabled(true);
  next->setInteractable(true);
  pervious->setInteractable(true);
}

// Expects vehicleNo to hold the new index already: the orbit target, the glide and the price
// display all read it.
void garage::page() {
  // Paging stays locked until the camera has arrived.
  next->setInteractable(false);
  pervious->setInteractable(false);
  isSlerp = true;
  cameraRot->setEnabled(false);
  cameraRot->Target = vehicles[vehicleNo];
  moveCamera();
  checkLock();
}

void garage::nextVehicle() {
  // Wraps round at the end: with 5 vehicles, 3 goes to 4 and 4 goes to 0.
  vehicleNo = vehicleNo < vehicles.count() - 1 ? vehicleNo + 1 : 0;
  page();
}

void garage::prevVehicle() {
  // The same wrap backwards: with 5 vehicles, 0 goes to 4.
  vehicleNo = vehicleNo <= 0 ? vehicles.count() - 1 : vehicleNo - 1;
  page();
}

void garage::checkLock() {
  vehicleprice->setText(std::to_string(onShow().Price));
  // Vehicle 0 is owned without any stored key; the others need a 1 under their lock key.
  const bool owned = vehicleNo == 0 || prefs().getInt(prefkeys::vehicleLockKey(vehicleNo)) == 1;
  if (!owned) {
    show(lockImg);
    hide(selectBtn);
    show(unlockBtn);
  } else {
    vehicleprice->setText("purchased");
    hide(lockImg);
    hide(unlockBtn);
    show(selectBtn);
  }
}

void garage::selectVehicle() {
  prefs().setInt(prefkeys::currentVehicle, vehicleNo);
}

void garage::buyVehicle() {
  const int price = onShow().Price;
  // A balance equal to the price is enough: 500 coins buy a vehicle priced 500 and leave 0.
  if (prefs().getInt(prefkeys::coins) < price) {
    startRoutine(warning());
    return;
  }
  prefs().setInt(prefkeys::vehicleLockKey(vehicleNo), 1);
  prefs().setInt(prefkeys::coins, prefs().getInt(prefkeys::coins) - price);
  // Reads the key just written, so the lock and price give way to the select button. Buying does
  // not select the vehicle.
  checkLock();
}

TimedRoutine garage::warning() {
  show(warninng);
  co_await seconds(kWarningSeconds);
  hide(warninng);
}

void garage::describe(Fields& f) {
  f("vehicles", vehicles)("warninng", warninng)("cameraRot", cameraRot)("mainCam", mainCam)(
      "isSlerp", isSlerp)("next", next)("pervious", pervious)("selectBtn", selectBtn)(
      "lockImg", lockImg)("unlockBtn", unlockBtn)("vehicleprice", vehicleprice)("TOTALBALNCE",
                                                                                TOTALBALNCE)(
      "currentCountry", currentCountry)("textureNum", textureNum)("currVehicle", currVehicle);
  f.op("moved", &garage::moved)
      .op("nextVehicle", &garage::nextVehicle)
      .op("prevVehicle", &garage::prevVehicle)
      .op("checkLock", &garage::checkLock)
      .op("selectVehicle", &garage::selectVehicle)
      .op("buyVehicle", &garage::buyVehicle)
      .op("warning", &garage::warning)
      .op("setTexturesAtStart", &garage::setTexturesAtStart)
      .op("setAllTextures", &garage::setAllTextures)
      .op("garageTextures", &garage::garageTextures)
      .op("setTextures", &garage::setTextures)
      .op("setCurrentTexturesCountryNumber", &garage::setCurrentTexturesCountryNumber);
}
