#pragma once
// The graphics quality (platform/Graphics.h) as the runtime holds it: the name shown now, the
// renderer told of each change (the window's scene layer; a headless run has none), and the
// player's choice handed to the keeper (settings.json).

#include "platform/Graphics.h"

#include "engine/NamedSetting.h"

#include <functional>
#include <string>
#include <string_view>

namespace engine {

class QualityChoice final : public Graphics {
public:
  // Problems (an unknown name) go to warn.
  explicit QualityChoice(std::function<void(const std::string&)> warn = {});

  std::vector<std::string> qualities() const override;
  std::string quality() const override { return setting_.current(); }
  // Draws at the quality and hands the choice to the keeper.
  void chooseQuality(std::string_view name) override;

  // Draws at the quality without keeping it (the start's quality, --quality, scripts). False,
  // with a warning, for a name that is not one of ours.
  bool show(std::string_view name);
  // Told the quality now and at each change.
  void setRenderer(std::function<void(const std::string&)> renderer);
  void setKeeper(std::function<void(const std::string&)> keeper) {
    setting_.setKeeper(std::move(keeper));
  }

private:
  NamedSetting setting_;
};

} // namespace engine
