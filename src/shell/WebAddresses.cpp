/*
 * Returns the addresses compiled in as macros; if one of the three is undefined, the build stops
 * at the #error below.
 */
#include "shell/WebAddresses.h"

#if !defined(ROADLINE_PRIVACY_URL) || !defined(ROADLINE_RATE_URL) ||                               \
    !defined(ROADLINE_MORE_GAMES_URL)
#error "the build sets the main menu's web addresses (see src/CMakeLists.txt)"
#endif

namespace webaddresses {
std::string_view privacyPolicy() {
  return ROADLINE_PRIVACY_URL;
}
std::string_view rateUs() {
  return ROADLINE_RATE_URL;
}
std::string_view moreGames() {
  return ROADLINE_MORE_GAMES_URL;
}
} // namespace webaddresses
