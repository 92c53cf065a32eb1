#include "engine/QualityChoice.h"

#include <algorithm>

namespace engine {

QualityChoice::QualityChoice(std::function<void(const std::string&)> warn)
    : warn_(std::move(warn)) {}

std::vector<std::string> QualityChoice::qualities() const {
  return {"low", "default", "high"};
}

bool QualityChoice::show(std::string_view name) {
  const auto names = qualities();
  if (std::find(names.begin(), names.end(), name) == names.end()) {
    if (warn_) warn_("no graphics quality \"" + std::string(name) + "\"");
    return false;
  }
  current_ = std::string(name);
  if (renderer_) renderer_(current_);
  return true;
}

void QualityChoice::chooseQuality(std::string_view name) {
  if (show(name) && keeper_) keeper_(current_);
}

void QualityChoice::setRenderer(std::function<void(const std::string&)> renderer) {
  renderer_ = std::move(renderer);
  if (renderer_) renderer_(current_);
}

} // namespace engine
