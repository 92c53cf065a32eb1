#pragma once
// A loading screen: asks for an interstitial and the bottom-left banner, waits 6 seconds and
// loads the scene its data names. It starts with its object: at scene start, or when a
// loading panel that carries it is first shown.

#include "platform/Behaviour.h"

#include <string>

class Loading : public Behaviour {
public:
  std::string scenename;

  void start() override;
  TimedRoutine seen();
  void describe(Fields& f) override;
};
