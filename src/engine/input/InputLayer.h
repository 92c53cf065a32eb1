#pragma once
// The window's keys and pads reach the driving inputs through this layer, the lowest of the
// window's layers: the user interface above it takes the keys first while a text field is
// being typed in. It draws nothing.

#include "engine/input/PlayerInput.h"
#include "engine/window/ScreenLayers.h"

namespace engine {

class InputLayer final : public ScreenLayer {
public:
  explicit InputLayer(PlayerInput& input) : input_(input) {}
  bool event(Scene*, const SDL_Event& event) override { return input_.handle(event); }
  void draw(Scene&, glm::ivec2, DrawStats&) override {}

private:
  PlayerInput& input_;
};

} // namespace engine
