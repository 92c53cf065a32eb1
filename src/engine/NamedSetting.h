#pragma once
// A setting that is one of a few names (the graphics quality, the traffic density): the name
// run now, whoever puts it into effect told of each change, and the player's own choices handed
// to the keeper (settings.json). Names that are not the setting's are refused with a warning.

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class NamedSetting {
public:
  using Listener = std::function<void(const std::string&)>;

  // `what` names the setting in warnings ("graphics quality").
  NamedSetting(std::string what, std::vector<std::string> names, std::string initial, Listener warn)
      : what_(std::move(what)), names_(std::move(names)), current_(std::move(initial)),
        warn_(std::move(warn)) {}

  const std::vector<std::string>& names() const noexcept { return names_; }
  const std::string& current() const noexcept { return current_; }

  // Puts the name into effect without keeping it. False, with a warning, for a name that is
  // not one of the setting's.
  bool show(std::string_view name);
  // Puts the name into effect and hands it to the keeper.
  void choose(std::string_view name) {
    if (show(name) && keeper_) keeper_(current_);
  }
  // Told the name now and at each change.
  void setApplier(Listener applier);
  void setKeeper(Listener keeper) { keeper_ = std::move(keeper); }

private:
  std::string what_;
  std::vector<std::string> names_;
  std::string current_;
  Listener warn_;
  Listener applier_;
  Listener keeper_;
};

} // namespace engine
