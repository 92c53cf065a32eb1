#pragma once
// The splash screen: shows for 5 seconds, then loads the scene its data names.

#include "platform/Behaviour.h"

#include <string>

class Saplash : public Behaviour {
public:
  std::string scenename;

  void start() override;
  TimedRoutine splashhhh();
  void describe(Fields& f) override;
};
