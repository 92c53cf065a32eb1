/*
 * Switches a setting among its listed names, storing the new name before the applier hears it; an
 * applier set later gets the current name at once.
 */
#include "engine/NamedSetting.h"

#include <algorithm>

namespace engine {

bool NamedSetting::show(std::string_view name) {
  if (std::find(names_.begin(), names_.end(), name) == names_.end()) {
    if (warn_) warn_("no " + what_ + " \"" + std::string(name) + "\"");
    return false;
  }
  current_ = std::string(name);
  if (applier_) applier_(current_);
  return true;
}

void NamedSetting::setApplier(Listener applier) {
  applier_ = std::move(applier);
  if (applier_) applier_(current_);
}

} // namespace engine
