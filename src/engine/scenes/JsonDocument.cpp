#include "engine/scenes/JsonDocument.h"

#include "engine/scenes/DataReading.h"
#include "engine/scenes/LoadErrors.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <sstream>

namespace engine {

namespace {
bool isPlainKey(const std::string& key) {
  if (key.empty() || std::isdigit(static_cast<unsigned char>(key[0]))) return false;
  return std::all_of(key.begin(), key.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
  });
}

// "line 4, column 3" for a byte offset (nlohmann counts the offending byte, from 1).
std::string lineAndColumn(const std::string& text, std::size_t byte) {
  const std::size_t end = std::min(byte == 0 ? 0 : byte - 1, text.size());
  std::size_t line = 1;
  std::size_t column = 1;
  for (std::size_t i = 0; i < end; ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return cat("line ", std::to_string(line), ", column ", std::to_string(column));
}

// nlohmann's message without its "[json.exception...] parse error at line 1, column 2: ".
std::string reasonOf(const std::string& what) {
  const auto column = what.find("column");
  const auto colon = what.find(": ", column == std::string::npos ? 0 : column);
  return colon == std::string::npos ? what : what.substr(colon + 2);
}
} // namespace

JsonDocument::JsonDocument(std::string name, nlohmann::json root)
    : name_(std::move(name)), root_(std::move(root)) {}

std::unique_ptr<JsonDocument> JsonDocument::load(const std::filesystem::path& file,
                                                 std::string name, LoadErrors& errors) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    errors.addFile(name, "cannot read the file");
    return nullptr;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return parse(text.str(), std::move(name), errors);
}

std::unique_ptr<JsonDocument> JsonDocument::parse(const std::string& text, std::string name,
                                                  LoadErrors& errors) {
  try {
    auto root = nlohmann::json::parse(text, nullptr, true, /*ignore_comments=*/true);
    return std::unique_ptr<JsonDocument>(new JsonDocument(std::move(name), std::move(root)));
  } catch (const nlohmann::json::parse_error& e) {
    errors.addFile(name,
                   cat(lineAndColumn(text, e.byte), ": malformed JSON: ", reasonOf(e.what())));
    return nullptr;
  }
}

void JsonDocument::index(const nlohmann::json& value, const std::string& path) const {
  paths_.emplace(&value, path);
  if (value.is_object()) {
    for (auto it = value.begin(); it != value.end(); ++it) {
      const std::string& key = it.key();
      index(*it, isPlainKey(key) ? (path.empty() ? key : cat(path, ".", key))
                                 : cat(path, "[", nlohmann::json(key).dump(), "]"));
    }
  } else if (value.is_array()) {
    for (std::size_t i = 0; i < value.size(); ++i)
      index(value[i], cat(path, "[", std::to_string(i), "]"));
  }
}

std::string JsonDocument::pathOf(const nlohmann::json& value) const {
  if (paths_.empty()) index(root_, "");
  auto it = paths_.find(&value);
  return it == paths_.end() ? std::string("?") : it->second;
}

} // namespace engine
