#pragma once
// The web pages the main menu opens. They are settings of the build (CMake cache variables
// ROADLINE_PRIVACY_URL, ROADLINE_RATE_URL and ROADLINE_MORE_GAMES_URL); the two store pages
// are app-store listings, "/store/apps/details?id=" and the application identifier.

#include <string_view>

namespace webaddresses {
std::string_view privacyPolicy();
std::string_view rateUs();
std::string_view moreGames();
} // namespace webaddresses
