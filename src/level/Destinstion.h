#pragma once
// A text that shows the straight-line distance from its object to a target, every frame.

#include "platform/Behaviour.h"
#include "platform/Widgets.h"

#include <string>

class Destinstion : public Behaviour {
public:
  Ref<SceneObject> endpoint;
  Ref<Text> distancetext;
  // The last distance computed, in the scene's units.
  float distance = 0;

  void tick() override;
  void describe(Fields& f) override;
};

// "distance:" then the distance in the general format of a single-precision number (at most
// 7 significant digits, no trailing zeros, no point for whole numbers), then "meters".
std::string distanceText(float distance);
