#pragma once
// One JSON file of the assets folder, parsed with comments allowed. It is named by its place
// under the assets folder ("scenes/gameplay.json") and can tell the JSON path of any of its
// values ("objects[3].behaviours[0]") for error messages.

#include <nlohmann/json.hpp>

#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>

namespace engine {

class LoadErrors;

class JsonDocument {
public:
  // Reads and parses the file; nullptr, with the error added, when it cannot. Malformed JSON
  // is reported with its line and column.
  static std::unique_ptr<JsonDocument> load(const std::filesystem::path& file, std::string name,
                                            LoadErrors& errors);
  static std::unique_ptr<JsonDocument> parse(const std::string& text, std::string name,
                                             LoadErrors& errors);

  const nlohmann::json& root() const noexcept { return root_; }
  const std::string& name() const noexcept { return name_; }
  // The JSON path of a value of this document; empty for the root.
  std::string pathOf(const nlohmann::json& value) const;

private:
  JsonDocument(std::string name, nlohmann::json root);
  void index(const nlohmann::json& value, const std::string& path) const;

  std::string name_;
  nlohmann::json root_;
  // Built at the first error, so that a clean load never pays for it.
  mutable std::unordered_map<const nlohmann::json*, std::string> paths_;
};

} // namespace engine
