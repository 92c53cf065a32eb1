#pragma once
// The settings screen's traffic buttons: each chooses how much road traffic the levels run (in
// the order RoadTraffic::densities gives them: off, light, normal), and the chosen one's mark
// shows.

#include "platform/Behaviour.h"

class TrafficChoice : public Behaviour {
public:
  // One per density, in the buttons' order: shown under the density run now.
  List<Ref<SceneObject>> marks;

  void start() override;
  void choose(int density);
  void describe(Fields& f) override;

private:
  void showMark();
};
