#pragma once
// Reading single values of scene data. Each reader reports a value of the wrong kind as
// "expected ..., got ..." at the value's place and returns nothing.

#include "engine/scenes/LoadErrors.h"

#include "platform/Math.h"

#include <nlohmann/json.hpp>

#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace engine {

// Joins the parts of a message. (Built this way, not with "literal" + std::string, which
// makes g++ 12 at -O3 warn falsely about overlapping copies.)
template <class... Parts> std::string cat(const Parts&... parts) {
  std::string out;
  (out.append(std::string_view(parts)), ...);
  return out;
}

// A short rendering for messages: "abc" in quotes, 12, true, null, a list, an object.
std::string describeValue(const nlohmann::json& value);
void reportExpected(LoadErrors& errors, const DataValue& where, std::string_view expected);

std::optional<double> readNumber(const DataValue& value, LoadErrors& errors);
// A whole number (12, or 12.0).
std::optional<int> readInteger(const DataValue& value, LoadErrors& errors);
std::optional<bool> readFlag(const DataValue& value, LoadErrors& errors);
// nullptr when the value is not a text.
const std::string* readText(const DataValue& value, LoadErrors& errors);
// [x, y, z]
std::optional<Vec3> readVec3(const DataValue& value, LoadErrors& errors);
std::optional<glm::vec2> readVec2(const DataValue& value, LoadErrors& errors);
// "#rrggbb" or "#rrggbbaa", as straight RGBA from 0 to 1.
std::optional<glm::vec4> readColour(const DataValue& value, LoadErrors& errors);
std::optional<glm::vec4> parseColour(std::string_view text);

// True for an object; reports each key that is not allowed, naming what the object is.
bool checkObject(const DataValue& value, std::span<const std::string_view> allowed,
                 std::string_view what, LoadErrors& errors);
inline bool checkObject(const DataValue& value, std::initializer_list<std::string_view> allowed,
                        std::string_view what, LoadErrors& errors) {
  return checkObject(value, std::span(allowed.begin(), allowed.size()), what, errors);
}
// The member of an object, or nullptr.
const nlohmann::json* member(const nlohmann::json& object, std::string_view key);

} // namespace engine
