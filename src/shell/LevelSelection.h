#pragma once
// Level selection: the three level lists and the chosen level. levelNO lives for one run of
// the app and carries the choice into the mode scene.

#include "platform/Behaviour.h"

class LevelSelection : public Behaviour {
public:
  // Zero-based index of the level to play in the mode scene being loaded.
  static inline int levelNO = 0;
};
