#pragma once
// A horizontally scrolling list of panels that snaps to one panel at a time.

#include "platform/Component.h"

class SnapList : public Component {
public:
  int panel() const noexcept { return panel_; }
  // Scrolls to panel k (the renderer glides there).
  void goToPanel(int k) noexcept { panel_ = k; }
  int panelCount = 0;

private:
  int panel_ = 0;
};
