#pragma once
// Small app-wide state the window and the headless runner both feed: the master volume,
// pointer input and the on-screen control layout.

#include "engine/Backends.h"

#include "platform/Audio.h"
#include "platform/Input.h"
#include "platform/VehicleKit.h"

#include <algorithm>
#include <map>
#include <string>

namespace engine {

class AudioSettings final : public Audio {
public:
  float masterVolume() const override { return volume_; }
  void setMasterVolume(float volume) override { volume_ = std::clamp(volume, 0.0f, 1.0f); }

private:
  float volume_ = 1.0f;
};

class PointerInput final : public InputBackend {
public:
  bool pointerHeld() const override { return held_; }
  glm::vec2 pointerPosition() const override { return position_; }
  float axis(std::string_view name) const override {
    auto it = axes_.find(name);
    return it == axes_.end() ? 0.0f : it->second;
  }

  void setPointer(bool held, glm::vec2 position) override {
    held_ = held;
    position_ = position;
  }
  void setAxis(std::string_view name, float value) override { axes_[std::string(name)] = value; }
  // Axes are per frame: motion is cleared once the frame that saw it has run.
  void endFrame() override {
    for (auto& [name, value] : axes_)
      value = 0.0f;
  }

private:
  bool held_ = false;
  glm::vec2 position_{0.0f};
  std::map<std::string, float, std::less<>> axes_;
};

class ControlLayoutState final : public VehicleKit {
public:
  ControlLayout controlLayout() const override { return layout_; }
  void setControlLayout(ControlLayout layout) override { layout_ = layout; }

private:
  ControlLayout layout_ = ControlLayout::TouchButtons;
};

} // namespace engine
