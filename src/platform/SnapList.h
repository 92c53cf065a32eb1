#pragma once
// A horizontally scrolling list of panels that snaps to one panel at a time.

#include "platform/Component.h"

#include <algorithm>

class SnapList : public Component {
public:
  int panel() const noexcept { return panel_; }
  // Scrolls to panel k (the renderer glides there). A panel past the last one goes to the
  // last one, below 0 to the first.
  void goToPanel(int k) noexcept { panel_ = std::clamp(k, 0, std::max(panelCount - 1, 0)); }
  int panelCount = 0;

private:
  int panel_ = 0;
};
