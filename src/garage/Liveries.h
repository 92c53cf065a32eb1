#pragma once
// The country livery lists of a showroom vehicle, and painting a livery on its body.

#include "garage/vehicleProperties.h"

#include <string_view>

namespace liveries {

// One of the five country names ("pak", "india", "indonasia", "turky", "brazeil"), compared
// exactly.
bool isCountry(std::string_view countryName);

// The vehicle's list for a country name ("pak", "india", "indonasia", "turky", "brazeil",
// compared exactly); nullptr for any other name, the empty one included.
List<Ref<Texture>>* listFor(vehicleProperties& vehicle, std::string_view countryName);

// Sets the main texture of the vehicle's body material; everything drawn with it changes.
void paint(vehicleProperties& vehicle, const Ref<Texture>& livery);

} // namespace liveries
