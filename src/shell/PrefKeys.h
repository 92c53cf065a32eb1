#pragma once
// Every key the game stores in PrefStore, spelled exactly as stored profiles have them
// (misspellings and odd capitals included), with the type each one holds.

#include <array>
#include <charconv>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace prefkeys {

inline constexpr std::string_view coins = "coins";
inline constexpr std::string_view currentVehicle = "currentVehicle";
// Unlock counters: levels of the mode completed in order.
inline constexpr std::string_view unlockedLevels = "Unlockedlevels";         // route mode
inline constexpr std::string_view unlockedLevelsMod2 = "Unlockedlevelsmod2"; // traffic rules
inline constexpr std::string_view unlockedLevelsMod3 = "Unlockedlevelsmod3"; // offroad
inline constexpr std::string_view oneTIme = "oneTIme";
inline constexpr std::string_view permission = "permission";
inline constexpr std::string_view driverImage = "DRIVERIMAGE";
inline constexpr std::string_view companyLogo = "COMPANYLOGO";
inline constexpr std::string_view flagImage = "flagimage";
// The two name keys hold each other's meaning: "Playername" holds the company name and
// "CCompanyname" the driver name. The profile editor and the main menu both use them this way
// and stored profiles depend on it, so do not "fix" them.
inline constexpr std::string_view playerName = "Playername";
inline constexpr std::string_view companyName = "CCompanyname";
inline constexpr std::string_view age = "AGE";
// The most characters of each, as the profile editor's fields take them (garage.json's
// NameField and CompanyField maxLength); the age is never typed and gets the shorter length.
inline constexpr std::size_t companyNameCharacters = 16; // "CCompanyname": the driver name
inline constexpr std::size_t playerNameCharacters = 24;  // "Playername": the company name
inline constexpr std::size_t ageCharacters = 16;

// Per-vehicle keys: the vehicle's index in the showroom list, then the suffix.
inline constexpr std::string_view vehicleLockSuffix = "_vehicleLock";
inline constexpr std::string_view vehicleTextureSuffix = "_vehicleCurrenTexture";
inline constexpr std::string_view vehicleCountrySuffix = "_vehicleCurrentCountry";

// n is a place in the vehicle list (0 or more), written in plain decimal.
inline std::string vehicleKey(int n, std::string_view suffix) {
  std::string key = std::to_string(n);
  key += suffix;
  return key;
}
// 1 when vehicle n is owned (integer).
inline std::string vehicleLockKey(int n) {
  return vehicleKey(n, vehicleLockSuffix);
}
// Index of vehicle n's livery in its country's list (integer).
inline std::string vehicleTextureKey(int n) {
  return vehicleKey(n, vehicleTextureSuffix);
}
// The country whose liveries vehicle n wears (string).
inline std::string vehicleCountryKey(int n) {
  return vehicleKey(n, vehicleCountrySuffix);
}

struct KeyInfo {
  std::string_view key;
  bool isString;
};

inline constexpr std::array<KeyInfo, 13> fixedKeys{{
    {coins, false},
    {currentVehicle, false},
    {unlockedLevels, false},
    {unlockedLevelsMod2, false},
    {unlockedLevelsMod3, false},
    {oneTIme, false},
    {permission, false},
    {driverImage, false},
    {companyLogo, false},
    {flagImage, false},
    {playerName, true},
    {companyName, true},
    {age, true},
}};

// The vehicle index of a per-vehicle key with this suffix, as vehicleKey writes it (no sign,
// no leading zeros, nothing between number and suffix).
inline std::optional<int> vehicleOfKey(std::string_view key, std::string_view suffix) {
  if (!key.ends_with(suffix)) return std::nullopt;
  const std::string_view digits = key.substr(0, key.size() - suffix.size());
  if (digits.empty() || digits.front() < '0' || digits.front() > '9') return std::nullopt;
  if (digits.size() > 1 && digits.front() == '0') return std::nullopt;
  int n = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
  if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return n;
}

// Whether a stored key holds a string (true) or an integer (false); nullopt for a key the
// game never stores.
inline std::optional<bool> isStringKey(std::string_view key) {
  for (const KeyInfo& info : fixedKeys)
    if (info.key == key) return info.isString;
  if (vehicleOfKey(key, vehicleLockSuffix) || vehicleOfKey(key, vehicleTextureSuffix)) return false;
  if (vehicleOfKey(key, vehicleCountrySuffix)) return true;
  return std::nullopt;
}

} // namespace prefkeys
