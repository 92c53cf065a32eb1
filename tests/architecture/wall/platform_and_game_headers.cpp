// Game code sees platform/ and the game's own folders, and declares its fields and operations
// for the loader by name.
#include "level/LevelFrame.h"
#include "platform/Behaviour.h"
#include "platform/Widgets.h"

class Gauge : public Behaviour {
public:
  Ref<SceneObject> needle;
  List<Ref<Image>> lamps;
  List<float> marks;
  float reading = 0;
  int gear = 1;
  bool lit = false;
  std::string label;

  void describe(Fields& f) override {
    f("needle", needle)("lamps", lamps)("marks", marks)("reading", reading)("gear", gear)(
        "lit", lit)("label", label);
    f.op("reset", &Gauge::reset);
  }
  void reset() { reading = 0; }
};

int gameCodeBuilds() {
  Gauge gauge;
  return gauge.gear;
}
