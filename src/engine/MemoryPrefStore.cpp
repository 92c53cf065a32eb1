/*
 * Keeps values in a map by key, each remembering whether it is an int or a string.
 */
#include "engine/MemoryPrefStore.h"

namespace engine {

int MemoryPrefStore::getInt(std::string_view key, int fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  // Null when the key holds a string: after setString("a", "5"), getInt("a", 7) gives 7.
  const int* value = std::get_if<int>(&it->second);
  return value ? *value : fallback;
}

void MemoryPrefStore::setInt(std::string_view key, int value) {
  // Replaces a string under the same key too, type included.
  values_.insert_or_assign(std::string(key), value);
}

std::string MemoryPrefStore::getString(std::string_view key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return {};
  const std::string* value = std::get_if<std::string>(&it->second);
  return value ? *value : std::string();
}

void MemoryPrefStore::setString(std::string_view key, std::string_view value) {
  values_.insert_or_assign(std::string(key), std::string(value));
}

std::vector<std::pair<std::string, PrefValue>> MemoryPrefStore::entries() const {
  // A copy, sorted by key.
  return {values_.begin(), values_.end()};
}

} // namespace engine
