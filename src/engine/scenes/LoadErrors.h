#pragma once
// The errors of one load, each naming its file, its place in the file and what was expected:
//   scenes/gameplay.json: objects[3].behaviours[0].fields.panel[2]: no object "Canvas/Complet"
// A load goes on after an error so that all the errors of a file are found at once.

#include "engine/scenes/DataValue.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class LoadErrors {
public:
  // "file: path: what", followed by the prefab instances the value came through.
  void add(const DataValue& where, std::string_view what);
  // An error of a whole file ("cannot read the file").
  void addFile(std::string_view file, std::string_view what);
  void addAll(const LoadErrors& other);

  bool empty() const noexcept { return messages_.empty(); }
  std::size_t size() const noexcept { return messages_.size(); }
  const std::vector<std::string>& messages() const noexcept { return messages_; }
  // One error per line.
  std::string joined() const;

private:
  std::vector<std::string> messages_;
};

} // namespace engine
