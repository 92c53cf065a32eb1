#pragma once
// The engine's side of PrefStore: the runtime commits the frame's writes at the end of each
// frame and when the app quits.

#include "platform/PrefStore.h"

#include <string>
#include <variant>
#include <vector>

namespace engine {

using PrefValue = std::variant<int, std::string>;

class ProgressStore : public PrefStore {
public:
  // Makes the writes since the last commit durable; cheap when there were none.
  virtual void commit() = 0;
  // Housekeeping that may take milliseconds (folding the journal into the file); the runtime
  // calls it when it loads a scene, where a frame may be long anyway.
  virtual void checkpoint() {}
  // Every key and value, sorted by key (for --dump-prefs and scripts).
  virtual std::vector<std::pair<std::string, PrefValue>> entries() const = 0;
};

} // namespace engine
