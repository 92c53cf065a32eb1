#include "engine/scenes/JsonDocument.h"

#include "engine/scenes/DataReading.h"
#include "engine/scenes/LoadErrors.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <sstream>
#include <utility>
#include <vector>

namespace engine {

namespace {
bool isPlainKey(const std::string& key) {
  if (key.empty() || std::isdigit(static_cast<unsigned char>(key[0]))) return false;
  return std::all_of(key.begin(), key.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
  });
}

// "line 4, column 3" for the character at a byte offset (counted from 0).
std::string lineAndColumnAt(const std::string& text, std::size_t offset) {
  const std::size_t end = std::min(offset, text.size());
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
  if (colon != std::string::npos) return what.substr(colon + 2);
  const auto bracket = what.find("] ");
  return bracket == std::string::npos ? what : what.substr(bracket + 2);
}

// Where the first object or list deeper than the limit opens (the parser does not say).
std::size_t tooDeepAt(const std::string& text, std::size_t limit) {
  std::size_t depth = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '"') {
      for (++i; i < text.size() && text[i] != '"'; ++i)
        if (text[i] == '\\') ++i;
    } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
      i = std::min(text.find('\n', i), text.size());
    } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
      i = std::min(text.find("*/", i + 2), text.size()) + 1;
    } else if (c == '[' || c == '{') {
      if (++depth > limit) return i;
    } else if ((c == ']' || c == '}') && depth > 0) {
      --depth;
    }
  }
  return text.size();
}

// Builds the document from the parser's events with a stack of its own, so that no nesting
// reaches the call stack, and stops past the depth limit. A reader error of any kind (a
// number beyond a double as much as a syntax error) ends the parse with its place.
class TreeBuilder {
public:
  using json = nlohmann::json;

  bool null() { return put(json(nullptr)); }
  bool boolean(bool v) { return put(json(v)); }
  bool number_integer(json::number_integer_t v) { return put(json(v)); }
  bool number_unsigned(json::number_unsigned_t v) { return put(json(v)); }
  bool number_float(json::number_float_t v, const json::string_t&) { return put(json(v)); }
  bool string(json::string_t& v) { return put(json(std::move(v))); }
  bool binary(json::binary_t& v) { return put(json::binary(std::move(v))); }
  bool start_object(std::size_t) { return open(json::object()); }
  bool start_array(std::size_t) { return open(json::array()); }
  bool key(json::string_t& k) {
    // A repeated key keeps its last value, as nlohmann's own reader does.
    slot_ = &(*open_.back())[k];
    return true;
  }
  bool end_object() { return close(); }
  bool end_array() { return close(); }
  bool parse_error(std::size_t position, const std::string& token, const json::exception& e) {
    failed_ = true;
    reason_ = reasonOf(e.what());
    // A syntax error names the byte it stopped at (from 1); any other error (a number beyond
    // a double) the token it could not take, which ends at the position.
    if (dynamic_cast<const json::parse_error*>(&e))
      offset_ = position == 0 ? 0 : position - 1;
    else
      offset_ = position >= token.size() ? position - token.size() : 0;
    return false;
  }

  bool tooDeep() const noexcept { return tooDeep_; }
  bool failed() const noexcept { return failed_; }
  std::size_t offset() const noexcept { return offset_; }
  const std::string& reason() const noexcept { return reason_; }
  std::size_t values() const noexcept { return values_; }
  json take() { return std::move(root_); }

private:
  // Puts a value where the parser is and returns where it went.
  json* place(json&& value) {
    ++values_;
    if (open_.empty()) {
      root_ = std::move(value);
      return &root_;
    }
    json& parent = *open_.back();
    if (parent.is_array()) {
      // Only the last element of a list can be open, so no pointer kept is moved.
      parent.push_back(std::move(value));
      return &parent.back();
    }
    *slot_ = std::move(value);
    return slot_;
  }
  bool put(json&& value) {
    place(std::move(value));
    return true;
  }
  bool open(json&& value) {
    if (open_.size() >= JsonDocument::kMaxDepth) {
      tooDeep_ = true;
      return false;
    }
    open_.push_back(place(std::move(value)));
    return true;
  }
  bool close() {
    open_.pop_back();
    return true;
  }

  json root_;
  std::vector<json*> open_;
  json* slot_ = nullptr;
  std::size_t values_ = 0;
  bool tooDeep_ = false;
  bool failed_ = false;
  std::size_t offset_ = 0;
  std::string reason_;
};
} // namespace

JsonDocument::JsonDocument(std::string name, nlohmann::json root, std::size_t values)
    : name_(std::move(name)), root_(std::move(root)), values_(values) {}

std::unique_ptr<JsonDocument> JsonDocument::load(const std::filesystem::path& file,
                                                 std::string name, LoadErrors& errors) {
  std::error_code sizeError;
  const std::uintmax_t bytes = std::filesystem::file_size(file, sizeError);
  if (!sizeError && bytes > kMaxFileBytes) {
    errors.addFile(name, cat("the file is ", std::to_string(bytes), " bytes, more than the ",
                             std::to_string(kMaxFileBytes), " a scene-data file may have"));
    return nullptr;
  }
  // A FIFO or a device in the assets folder is refused, not waited on or read without end.
  RegularFileRead read = readRegularFile(file, kMaxFileBytes);
  if (read.outcome != RegularFileRead::Outcome::Read) {
    errors.addFile(name, read.reason.empty() ? std::string("cannot read the file") : read.reason);
    return nullptr;
  }
  return parse(read.text, std::move(name), errors);
}

std::unique_ptr<JsonDocument> JsonDocument::parse(const std::string& text, std::string name,
                                                  LoadErrors& errors) {
  TreeBuilder builder;
  const bool parsed =
      nlohmann::json::sax_parse(text, &builder, nlohmann::json::input_format_t::json,
                                /*strict=*/true, /*ignore_comments=*/true);
  if (builder.tooDeep()) {
    errors.addFile(name,
                   cat(lineAndColumnAt(text, tooDeepAt(text, kMaxDepth)), ": nested more than ",
                       std::to_string(kMaxDepth), " deep (objects and lists inside each other)"));
    return nullptr;
  }
  if (!parsed || builder.failed()) {
    errors.addFile(
        name, cat(lineAndColumnAt(text, builder.offset()), ": malformed JSON: ", builder.reason()));
    return nullptr;
  }
  const std::size_t values = builder.values();
  return std::unique_ptr<JsonDocument>(new JsonDocument(std::move(name), builder.take(), values));
}

void JsonDocument::index() const {
  // A stack of its own: the depth of a document is bounded, but the walk need not rely on it.
  std::vector<std::pair<const nlohmann::json*, std::string>> pending{{&root_, std::string()}};
  while (!pending.empty()) {
    auto [value, path] = std::move(pending.back());
    pending.pop_back();
    if (value->is_object()) {
      for (auto it = value->begin(); it != value->end(); ++it) {
        const std::string& key = it.key();
        pending.emplace_back(&*it, isPlainKey(key)
                                       ? (path.empty() ? key : cat(path, ".", key))
                                       : cat(path, "[", nlohmann::json(key).dump(), "]"));
      }
    } else if (value->is_array()) {
      for (std::size_t i = 0; i < value->size(); ++i)
        pending.emplace_back(&(*value)[i], cat(path, "[", std::to_string(i), "]"));
    }
    paths_.emplace(value, std::move(path));
  }
}

std::string JsonDocument::pathOf(const nlohmann::json& value) const {
  if (paths_.empty()) index();
  auto it = paths_.find(&value);
  return it == paths_.end() ? std::string("?") : it->second;
}

} // namespace engine
