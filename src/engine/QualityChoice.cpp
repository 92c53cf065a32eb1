/*
 * Supplies the three graphics quality names and forwards each call to a single NamedSetting, which
 * holds all the state.
 */
#include "engine/QualityChoice.h"

namespace engine {

QualityChoice::QualityChoice(std::function<void(const std::string&)> warn)
    : setting_("graphics quality", {"low", "default", "high"}, "default", std::move(warn)) {}

std::vector<std::string> QualityChoice::qualities() const {
  return setting_.names();
}

bool QualityChoice::show(std::string_view name) {
  return setting_.show(name);
}

// Unlike show, this returns no result, so a caller cannot tell from it whether the name was
// accepted.
void QualityChoice::chooseQuality(std::string_view name) {
  setting_.choose(name);
}

void QualityChoice::setRenderer(std::function<void(const std::string&)> renderer) {
  setting_.setApplier(std::move(renderer));
}

} // namespace engine
