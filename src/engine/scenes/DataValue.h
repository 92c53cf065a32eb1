#pragma once
// A value of scene data together with where it came from, so that an error found long after
// parsing (a reference resolved once the whole scene is built) can still name its place.

#include <nlohmann/json_fwd.hpp>

#include <string_view>
#include <vector>

namespace engine {

class JsonDocument;

// Where scene data came from: its file and, for what a prefab brought in, the instance that
// brought it (itself possibly inside another prefab).
struct DataOrigin {
  const JsonDocument* document = nullptr;
  const nlohmann::json* instance = nullptr;
  const DataOrigin* outer = nullptr;
};

struct DataValue {
  const nlohmann::json* node = nullptr;
  const DataOrigin* origin = nullptr;

  const nlohmann::json& json() const noexcept { return *node; }
  // A value inside this one (same origin).
  DataValue at(const nlohmann::json& inner) const noexcept { return {&inner, origin}; }
};

// A named value (a behaviour field, a component property). A prefab instance's override
// replaces the prefab's entry of the same name.
struct DataEntry {
  std::string_view key; // points into the parsed document
  DataValue value;
  bool used = false;
};

inline void setEntry(std::vector<DataEntry>& entries, std::string_view key, DataValue value) {
  for (DataEntry& e : entries)
    if (e.key == key) {
      e.value = value;
      return;
    }
  entries.push_back({key, value});
}

} // namespace engine
