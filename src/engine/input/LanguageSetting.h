#pragma once
// The language the player chose, kept in settings.json (PlayerSettings.h) beside the player's
// other settings, and the language a start shows.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace engine {

// Writes "language": code into the settings file, keeping every other setting there: through
// a temporary file renamed over it, so a crash leaves the old file or the new one, never half
// of one. A file that is there but cannot be read as a JSON object is left as it is. False,
// with the reason in error, when nothing was written. (Comments in the file are not kept.)
bool keepLanguage(const std::filesystem::path& file, const std::string& code, std::string& error);
// The same for any one text setting ("quality": "high").
bool keepSetting(const std::filesystem::path& file, const std::string& key,
                 const std::string& value, std::string& error);

// The language a start shows: the one asked for (--language), else the one kept in the
// settings, else the system's locale when `system` is given (a player's own start; tests and
// scripts leave it out and start in English).
std::string startLanguage(const std::optional<std::string>& asked,
                          const std::optional<std::string>& kept,
                          const std::function<std::string()>& system);

} // namespace engine
