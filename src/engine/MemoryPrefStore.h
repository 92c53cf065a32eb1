#pragma once
// Stored progress kept in memory only: tests, and the fallback when storage cannot be used.

#include "engine/ProgressStore.h"

#include <map>

namespace engine {

class MemoryPrefStore : public ProgressStore {
public:
  int getInt(std::string_view key) const override { return getInt(key, 0); }
  int getInt(std::string_view key, int fallback) const override;
  void setInt(std::string_view key, int value) override;
  std::string getString(std::string_view key) const override;
  void setString(std::string_view key, std::string_view value) override;
  void commit() override {}
  std::vector<std::pair<std::string, PrefValue>> entries() const override;

private:
  std::map<std::string, PrefValue, std::less<>> values_;
};

} // namespace engine
