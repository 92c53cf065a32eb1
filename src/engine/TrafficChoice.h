#pragma once
// The traffic density (platform/RoadTraffic.h) as the runtime holds it: the name run now, the
// traffic system told of each change (the app wires it), and the player's choice handed to the
// keeper (settings.json).

#include "platform/RoadTraffic.h"

#include "engine/NamedSetting.h"

#include <functional>
#include <string>
#include <string_view>

namespace engine {

class TrafficChoice final : public RoadTraffic {
public:
  // Problems (an unknown name) go to warn.
  explicit TrafficChoice(std::function<void(const std::string&)> warn = {});

  std::vector<std::string> densities() const override;
  std::string density() const override { return setting_.current(); }
  // Runs the density and hands the choice to the keeper.
  void chooseDensity(std::string_view name) override;

  // Runs the density without keeping it (the start's, --traffic, scripts). False, with a
  // warning, for a name that is not one of ours.
  bool show(std::string_view name);
  // Told the density now and at each change.
  void setApplier(std::function<void(const std::string&)> applier);
  void setKeeper(std::function<void(const std::string&)> keeper) {
    setting_.setKeeper(std::move(keeper));
  }

private:
  NamedSetting setting_;
};

} // namespace engine
