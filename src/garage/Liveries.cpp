/*
 * Turns a country name into one of a vehicle's livery lists and puts a texture on its body
 * material. The name check and the list lookup share one table, so a name that passes isCountry
 * gets a list from listFor.
 */
#include "garage/Liveries.h"

#include <array>

namespace liveries {

namespace {
// In the order a name is tested.
constexpr std::array<std::string_view, 5> kCountries{"pak", "india", "indonasia", "turky",
                                                     "brazeil"};
} // namespace

bool isCountry(std::string_view countryName) {
  for (std::string_view country : kCountries)
    if (country == countryName) return true;
  return false;
}

// The indices follow the order of kCountries, so reordering that table alone would hand out
// another country's list. The list returned may be empty.
List<Ref<Texture>>* listFor(vehicleProperties& v, std::string_view countryName) {
  if (countryName == kCountries[0]) return &v.pakistaniTexture;
  if (countryName == kCountries[1]) return &v.indianTexture;
  if (countryName == kCountries[2]) return &v.indonasianTexture;
  if (countryName == kCountries[3]) return &v.turkishTexture;
  if (countryName == kCountries[4]) return &v.brazeiliTexture;
  return nullptr;
}

void paint(vehicleProperties& v, const Ref<Texture>& livery) {
  v.busMat->setMainTexture(livery);
}

} // namespace liveries
