#pragma once
// The settings screen's graphics buttons: each chooses one of the qualities the game is drawn
// at (in the order Graphics::qualities gives them: low, default, high), and the chosen one's
// mark shows.

#include "platform/Behaviour.h"

class QualityChoice : public Behaviour {
public:
  // One per quality, in the buttons' order: shown under the quality drawn now.
  List<Ref<SceneObject>> marks;

  void start() override;
  void choose(int quality);
  void describe(Fields& f) override;

private:
  void showMark();
};
