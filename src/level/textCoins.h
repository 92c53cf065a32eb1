#pragma once
// A count-up text: shows 0, 1, 2 ... up to value, one number every speeed seconds, and then
// keeps waking without changing the text for as long as its object lives. Every start of
// incrementVal adds one more chain; the chains share updateVal.

#include "platform/Behaviour.h"

class textCoins : public Behaviour {
public:
  float value = 0;
  float updateVal = 0;
  float speeed = 0;

  TimedRoutine incrementVal();
  void describe(Fields& f) override;
};
