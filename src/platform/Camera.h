#pragma once
// A plain scene camera (cut-scene cameras). The active one with the highest depth renders.

#include "platform/Component.h"

class Camera : public Component {
public:
  float fieldOfView = 60.0f;
  int depth = 0;
};
