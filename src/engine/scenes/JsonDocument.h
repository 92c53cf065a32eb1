#pragma once
// One JSON file of the assets folder, parsed with comments allowed. It is named by its place
// under the assets folder ("scenes/gameplay.json") and can tell the JSON path of any of its
// values ("objects[3].behaviours[0]") for error messages.
//
// Whatever the file holds, reading it is a load error at worst, never a crash: a number
// beyond a double, nesting deeper than kMaxDepth, a file larger than kMaxFileBytes and a path
// that is no regular file (a FIFO, a device) are reported with the file and the place.

#include "engine/RegularFile.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>

namespace engine {

class LoadErrors;

class JsonDocument {
public:
  // Objects and lists inside each other; the scene formats need a few dozen.
  static constexpr std::size_t kMaxDepth = 256;
  static constexpr std::uintmax_t kMaxFileBytes = kMaxDataFileBytes;

  // Reads and parses the file; nullptr, with the error added, when it cannot. Malformed JSON
  // is reported with its line and column.
  static std::unique_ptr<JsonDocument> load(const std::filesystem::path& file, std::string name,
                                            LoadErrors& errors);
  static std::unique_ptr<JsonDocument> parse(const std::string& text, std::string name,
                                             LoadErrors& errors);

  const nlohmann::json& root() const noexcept { return root_; }
  const std::string& name() const noexcept { return name_; }
  // Every value of the file, the objects and lists among them: what building it costs.
  std::size_t valueCount() const noexcept { return values_; }
  // The JSON path of a value of this document; empty for the root.
  std::string pathOf(const nlohmann::json& value) const;

private:
  JsonDocument(std::string name, nlohmann::json root, std::size_t values);
  void index() const;

  std::string name_;
  nlohmann::json root_;
  std::size_t values_ = 0;
  // Built at the first error, so that a clean load never pays for it.
  mutable std::unordered_map<const nlohmann::json*, std::string> paths_;
};

} // namespace engine
