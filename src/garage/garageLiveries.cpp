// The showroom's liveries: the first set-up, the restore at every later start, and the
// country, livery and save buttons.

#include "garage/Liveries.h"
#include "garage/garage.h"
#include "platform/PrefStore.h"
#include "shell/PrefKeys.h"

#include <string>

namespace {

// A vehicle with no list for the country keeps the livery its scene data gives it. No country
// chosen yet is not worth a warning; a name outside the five or an empty list is.
List<Ref<Texture>>* usableList(Device& device, vehicleProperties& vehicle, int index,
                               const std::string& countryName) {
  List<Ref<Texture>>* list = liveries::listFor(vehicle, countryName);
  if (list && !list->empty()) return list;
  if (!countryName.empty())
    device.log("warning: vehicle " + std::to_string(index) + " has no liveries for \"" +
               countryName + "\"; it keeps its own");
  return nullptr;
}

} // namespace

void garage::setTexturesAtStart() {
  log("At start");
  for (int i = 0; i < vehicles.count(); ++i) {
    const std::string key = prefkeys::vehicleCountryKey(i);
    prefs().setString(key, currentCountryName);
    log(key);
    vehicleProperties& vehicle = propertiesOf(*vehicles[i]);
    List<Ref<Texture>>* list = usableList(device(), vehicle, i, currentCountryName);
    if (!list) continue;
    currentCountry = *list;
    liveries::paint(vehicle, currentCountry[0]);
  }
}

void garage::setAllTextures() {
  for (currVehicle = 0; currVehicle < vehicles.count(); ++currVehicle) {
    vehicleProperties& vehicle = propertiesOf(*vehicles[currVehicle]);
    const std::string countryName = prefs().getString(prefkeys::vehicleCountryKey(currVehicle));
    List<Ref<Texture>>* list = usableList(device(), vehicle, currVehicle, countryName);
    if (!list) continue;
    currentCountry = *list;
    const std::string key = prefkeys::vehicleTextureKey(currVehicle);
    int livery = prefs().getInt(key);
    if (!currentCountry.has(livery)) {
      // Only possible when the livery list shrank after the choice was stored.
      log("warning: stored " + key + " " + std::to_string(livery) + " is outside the " +
          std::to_string(currentCountry.count()) + " liveries of " +
          std::string(currentCountry.name()) + "; painting livery 0");
      livery = 0;
    }
    liveries::paint(vehicle, currentCountry[livery]);
  }
}

void garage::garageTextures(std::string countryName) {
  currentCountryName = std::move(countryName);
  if (!liveries::isCountry(currentCountryName)) return;
  currentCountry = *liveries::listFor(onShow(), currentCountryName);
}

void garage::setTextures(int textureNo) {
  textureNum = textureNo;
  liveries::paint(onShow(), currentCountry[textureNum]);
}

void garage::setCurrentTexturesCountryNumber() {
  prefs().setString(prefkeys::vehicleCountryKey(vehicleNo), currentCountryName);
  prefs().setInt(prefkeys::vehicleTextureKey(vehicleNo), textureNum);
}
