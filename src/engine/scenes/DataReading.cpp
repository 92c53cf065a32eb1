/*
 * Turns single JSON values into C++ values for the loaders. Each reader checks the JSON type first
 * and, on a mismatch, adds one message through reportExpected and returns an empty result, so
 * callers can skip the value and go on. No reader throws for a wrong type, because get is called
 * only after the check. checkObject and member work on whole objects: the first finds unknown
 * keys, the second fetches a key that may be absent.
 */
#include "engine/scenes/DataReading.h"

#include <cmath>
#include <limits>

namespace engine {

std::string describeValue(const nlohmann::json& value) {
  switch (value.type()) {
  case nlohmann::json::value_t::object:
    return "an object";
  case nlohmann::json::value_t::array:
    return "a list";
  case nlohmann::json::value_t::null:
    return "null";
  default: {
    // Long values are cut so that messages stay short: 41 characters or more become the first 37
    // and three dots, 40 in all.
    std::string text = value.dump();
    return text.size() > 40 ? text.substr(0, 37) + "..." : text;
  }
  }
}

void reportExpected(LoadErrors& errors, const DataValue& where, std::string_view expected) {
  errors.add(where, cat("expected ", expected, ", got ", describeValue(where.json())));
}

std::optional<double> readNumber(const DataValue& value, LoadErrors& errors) {
  if (!value.json().is_number()) {
    reportExpected(errors, value, "a number");
    return std::nullopt;
  }
  return value.json().get<double>();
}

std::optional<int> readInteger(const DataValue& value, LoadErrors& errors) {
  const nlohmann::json& j = value.json();
  if (j.is_number()) {
    const double d = j.get<double>();
    // Judged by value, not by how it is written: 3.0 is accepted, 2.5 is not. The range test must
    // come before the cast, which is undefined for a double that does not fit an int.
    if (d == std::floor(d) && std::abs(d) <= std::numeric_limits<int>::max())
      return static_cast<int>(d);
  }
  reportExpected(errors, value, "a whole number");
  return std::nullopt;
}

std::optional<bool> readFlag(const DataValue& value, LoadErrors& errors) {
  if (!value.json().is_boolean()) {
    reportExpected(errors, value, "true or false");
    return std::nullopt;
  }
  return value.json().get<bool>();
}

const std::string* readText(const DataValue& value, LoadErrors& errors) {
  if (!value.json().is_string()) {
    reportExpected(errors, value, "a text");
    return nullptr;
  }
  // Points into the JSON document, so it is valid only while that document lives; copy the text to
  // keep it.
  return value.json().get_ptr<const std::string*>();
}

std::optional<Vec3> readVec3(const DataValue& value, LoadErrors& errors) {
  const nlohmann::json& j = value.json();
  if (!j.is_array() || j.size() != 3 || !j[0].is_number() || !j[1].is_number() ||
      !j[2].is_number()) {
    reportExpected(errors, value, "three numbers [x, y, z]");
    return std::nullopt;
  }
  return Vec3(j[0].get<float>(), j[1].get<float>(), j[2].get<float>());
}

std::optional<glm::vec2> readVec2(const DataValue& value, LoadErrors& errors) {
  const nlohmann::json& j = value.json();
  if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) {
    reportExpected(errors, value, "two numbers [x, y]");
    return std::nullopt;
  }
  return glm::vec2(j[0].get<float>(), j[1].get<float>());
}

std::optional<glm::vec4> parseColour(std::string_view text) {
  // Only "#" with 6 or 8 hex digits passes. Alpha starts at 1, so a text without it is opaque.
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
  glm::vec4 colour(1.0f);
  for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
    int byte = 0;
    for (char c : text.substr(i + 1, 2)) {
      int digit = c >= '0' && c <= '9'   ? c - '0'
                  : c >= 'a' && c <= 'f' ? c - 'a' + 10
                  : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                         : -1;
      if (digit < 0) return std::nullopt;
      byte = byte * 16 + digit;
    }
    // Each pair starts at i + 1, past the "#", and fills channel i / 2. In "#ff8000", i = 2 reads
    // "80", which is 8 * 16 + 0 = 128, so green is about 0.502.
    colour[static_cast<int>(i / 2)] = static_cast<float>(byte) / 255.0f;
  }
  return colour;
}

std::optional<glm::vec4> readColour(const DataValue& value, LoadErrors& errors) {
  if (value.json().is_string())
    if (auto colour = parseColour(value.json().get_ref<const std::string&>())) return colour;
  reportExpected(errors, value, "a colour \"#rrggbb\" or \"#rrggbbaa\"");
  return std::nullopt;
}

// False only means that the value is not an object. Unknown keys are reported, yet the result
// stays true so the known ones can still be used; missing keys are left for the caller to check.
bool checkObject(const DataValue& value, std::span<const std::string_view> allowed,
                 std::string_view what, LoadErrors& errors) {
  const nlohmann::json& j = value.json();
  if (!j.is_object()) {
    reportExpected(errors, value, cat(what, " (an object)"));
    return false;
  }
  for (auto it = j.begin(); it != j.end(); ++it) {
    bool known = false;
    for (std::string_view key : allowed)
      known = known || key == it.key();
    if (known) continue;
    std::string list;
    for (std::string_view key : allowed)
      list.append(list.empty() ? "" : ", ").append(key);
    errors.add(value.at(*it),
               cat("unknown key \"", it.key(), "\" in ", what, " (expected one of: ", list, ")"));
  }
  return true;
}

const nlohmann::json* member(const nlohmann::json& object, std::string_view key) {
  // A missing key gives null without a message, since the caller knows whether it is required.
  auto it = object.find(key);
  return it == object.end() ? nullptr : &*it;
}

} // namespace engine
