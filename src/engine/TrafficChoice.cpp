/*
 * Hands its work to one NamedSetting, built with the three density names and "normal"; show passes
 * back whether the name was accepted, while chooseDensity returns nothing and leaves the keeping
 * to the setting.
 */
#include "engine/TrafficChoice.h"

namespace engine {

TrafficChoice::TrafficChoice(std::function<void(const std::string&)> warn)
    : setting_("traffic density", {"off", "light", "normal"}, "normal", std::move(warn)) {}

std::vector<std::string> TrafficChoice::densities() const {
  return setting_.names();
}

bool TrafficChoice::show(std::string_view name) {
  return setting_.show(name);
}

void TrafficChoice::chooseDensity(std::string_view name) {
  setting_.choose(name);
}

void TrafficChoice::setApplier(std::function<void(const std::string&)> applier) {
  setting_.setApplier(std::move(applier));
}

} // namespace engine
