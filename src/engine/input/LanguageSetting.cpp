/*
 * Saves one text setting by reading the whole settings file, changing a single key and writing the
 * result back, and picks the language for a start. The language save is the general save with its
 * key fixed. Each failure returns before the rename, or at it, so the settings file itself is then
 * unchanged.
 */
#include "engine/input/LanguageSetting.h"

#include "engine/scenes/JsonDocument.h"
#include "engine/scenes/LoadErrors.h"

#include <fstream>
#include <sstream>

namespace engine {

bool keepLanguage(const std::filesystem::path& file, const std::string& code, std::string& error) {
  return keepSetting(file, "language", code, error);
}

bool keepSetting(const std::filesystem::path& file, const std::string& key,
                 const std::string& value, std::string& error) {
  nlohmann::json root = nlohmann::json::object();
  std::error_code ignored;
  if (std::filesystem::exists(file, ignored)) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    LoadErrors errors;
    const auto document = JsonDocument::parse(text.str(), file.string(), errors);
    // An open that failed also leaves empty text that cannot parse, so the stream is asked first
    // and the error names the reading, not the contents.
    if (!in.good() && !in.eof()) {
      error = file.string() + ": cannot be read";
      return false;
    }
    if (!document || !document->root().is_object()) {
      // The player's file, broken: theirs to mend, not ours to overwrite.
      error = file.string() + ": not a settings object, the " + key + " is not kept";
      return false;
    }
    root = document->root();
  }
  root[key] = value;
  std::filesystem::path temporary = file;
  temporary += ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << root.dump(2) << "\n";
    // Closing flushes the buffer, so a full disk shows in the stream's state before the rename
    // replaces the player's file.
    out.close();
    if (!out) {
      std::filesystem::remove(temporary, ignored);
      error = temporary.string() + ": cannot be written";
      return false;
    }
  }
  std::error_code renamed;
  std::filesystem::rename(temporary, file, renamed);
  if (renamed) {
    std::filesystem::remove(temporary, ignored);
    error = file.string() + ": " + renamed.message();
    return false;
  }
  return true;
}

std::string startLanguage(const std::optional<std::string>& asked,
                          const std::optional<std::string>& kept,
                          const std::function<std::string()>& system) {
  if (asked) return *asked;
  if (kept) return *kept;
  return system ? system() : "en";
}

} // namespace engine
