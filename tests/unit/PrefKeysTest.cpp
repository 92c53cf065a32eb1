// The stored keys: exact spellings, their types, and the per-vehicle key forms.

#include "shell/PrefKeys.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>

namespace {

// The index is written in plain decimal with no padding, so the cases run from one digit to three.
// The spelling vehicleCurrenTexture, one t short, is the expected one: TypeOfAKey below wants the
// regular spelling to be no key at all.
TEST(PrefKeys, PerVehicleKeysAreTheIndexThenTheSuffix) {
  struct Case {
    int n;
    const char* lock;
    const char* texture;
    const char* country;
  };
  for (const Case& c : {
           Case{0, "0_vehicleLock", "0_vehicleCurrenTexture", "0_vehicleCurrentCountry"},
           Case{3, "3_vehicleLock", "3_vehicleCurrenTexture", "3_vehicleCurrentCountry"},
           Case{12, "12_vehicleLock", "12_vehicleCurrenTexture", "12_vehicleCurrentCountry"},
           Case{105, "105_vehicleLock", "105_vehicleCurrenTexture", "105_vehicleCurrentCountry"},
       }) {
    SCOPED_TRACE(c.n);
    EXPECT_EQ(prefkeys::vehicleLockKey(c.n), c.lock);
    EXPECT_EQ(prefkeys::vehicleTextureKey(c.n), c.texture);
    EXPECT_EQ(prefkeys::vehicleCountryKey(c.n), c.country);
  }
}

TEST(PrefKeys, TableHoldsEveryFixedKeyAsStoredProfilesSpellIt) {
  const std::set<std::pair<std::string_view, bool>> expected{
      {"coins", false},
      {"currentVehicle", false},
      {"Unlockedlevels", false},
      {"Unlockedlevelsmod2", false},
      {"Unlockedlevelsmod3", false},
      {"oneTIme", false},
      {"permission", false},
      {"DRIVERIMAGE", false},
      {"COMPANYLOGO", false},
      {"flagimage", false},
      {"Playername", true},
      {"CCompanyname", true},
      {"AGE", true},
  };
  // A set drops the table's order, so only the pairs count here. It also swallows duplicates,
  // which is why its size is compared with the table's as well.
  std::set<std::pair<std::string_view, bool>> table;
  for (const auto& info : prefkeys::fixedKeys)
    table.emplace(info.key, info.isString);
  EXPECT_EQ(table, expected);
  EXPECT_EQ(table.size(), prefkeys::fixedKeys.size()); // no key listed twice
  // The swapped pair: company name under "Playername", driver name under "CCompanyname".
  EXPECT_EQ(prefkeys::playerName, "Playername");
  EXPECT_EQ(prefkeys::companyName, "CCompanyname");
}

TEST(PrefKeys, TypeOfAKey) {
  for (const auto& info : prefkeys::fixedKeys)
    EXPECT_EQ(prefkeys::isStringKey(info.key), info.isString) << info.key;
  for (int n : {0, 1, 9, 10, 12, 123, INT_MAX}) {
    SCOPED_TRACE(n);
    // The answer is an optional: false means an integer key, true a string key and nullopt no key,
    // so false and nullopt must not be mixed up.
    EXPECT_EQ(prefkeys::isStringKey(prefkeys::vehicleLockKey(n)), false);
    EXPECT_EQ(prefkeys::isStringKey(prefkeys::vehicleTextureKey(n)), false);
    EXPECT_EQ(prefkeys::isStringKey(prefkeys::vehicleCountryKey(n)), true);
  }
  // Near misses in letter case, sign, blanks, prefix and trailing text. An index has one spelling:
  // 12 gives 12_vehicleLock, so 012_vehicleLock is no key. INT_MAX passes above, while 99999999999
  // does not fit an int and is refused.
  for (const char* notAKey :
       {"", "onetime", "Coins", "unlockedlevels", "_vehicleLock", "012_vehicleLock",
        "-1_vehicleLock", "+1_vehicleLock", " 1_vehicleLock", "1 _vehicleLock", "x1_vehicleLock",
        "1_vehiclelock", "1_vehicleCurrentTexture", "1_vehicleCurrenCountry",
        "99999999999_vehicleLock", "1_vehicleLockX"})
    EXPECT_EQ(prefkeys::isStringKey(notAKey), std::nullopt) << '"' << notAKey << '"';
}

} // namespace
