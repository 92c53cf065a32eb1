/*
 * Stores named switches in a list searched linearly; setBool adds a name on first use and later
 * overwrites its value.
 */
#pragma once
// An animator driven by boolean parameters ("DoorOpen", "DoorClose", "dashboardup", ...).

#include "platform/Component.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

class Animator : public Component {
public:
  void setBool(std::string_view parameter, bool value) {
    for (auto& [name, v] : parameters_)
      if (name == parameter) {
        v = value;
        return;
      }
    // Reached only when no name matched, so names stay unique, in first-set order.
    parameters_.emplace_back(std::string(parameter), value);
  }
  // False for a parameter never set.
  bool getBool(std::string_view parameter) const {
    for (auto& [name, v] : parameters_)
      if (name == parameter) return v;
    return false;
  }
  // A live reference: adding a new parameter can invalidate iterators into it.
  const std::vector<std::pair<std::string, bool>>& parameters() const noexcept {
    return parameters_;
  }

private:
  std::vector<std::pair<std::string, bool>> parameters_;
};
