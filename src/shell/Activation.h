#pragma once
// Lets a button show or hide a panel without code of its own: the switches that menus wire
// in scene data (open the mode panel, close settings, back from a level list). Put it on the
// panel; its operations work while the panel is hidden.

#include "platform/Behaviour.h"

class Activation : public Behaviour {
public:
  void show();
  void hide();
  void describe(Fields& f) override;
};
