#include "engine/TrafficChoice.h"

#include <algorithm>

namespace engine {

TrafficChoice::TrafficChoice(std::function<void(const std::string&)> warn)
    : warn_(std::move(warn)) {}

std::vector<std::string> TrafficChoice::densities() const {
  return {"off", "light", "normal"};
}

bool TrafficChoice::show(std::string_view name) {
  const auto names = densities();
  if (std::find(names.begin(), names.end(), name) == names.end()) {
    if (warn_) warn_("no traffic density \"" + std::string(name) + "\"");
    return false;
  }
  current_ = std::string(name);
  if (applier_) applier_(current_);
  return true;
}

void TrafficChoice::chooseDensity(std::string_view name) {
  if (show(name) && keeper_) keeper_(current_);
}

void TrafficChoice::setApplier(std::function<void(const std::string&)> applier) {
  applier_ = std::move(applier);
  if (applier_) applier_(current_);
}

} // namespace engine
