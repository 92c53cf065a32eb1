/*
 * Three script checks that compare the live game with the words on a script line and throw
 * ExpectFailed, holding the wanted and the found state, when the two differ. In each command,
 * check judges the arguments alone, while run reads the running scene or vehicle kit. The camera
 * is looked up afresh on every run, so nothing here outlives a change of scene.
 */
#include "app/CameraCommands.h"

#include "platform/Behaviour.h"
#include "platform/VehicleKit.h"

#include <cmath>

namespace app {

namespace {

// The driving camera: the one on an active object (the scene has one).
DrivingCamera& drivingCamera(ScriptRunner& r) {
  if (r.runtime().scene())
    for (auto& o : r.runtime().scene()->objects())
      if (!o->removed() && o->activeInHierarchy())
        if (auto* camera = o->get<DrivingCamera>()) return *camera;
  // Also reached with no scene loaded, or when the camera's object is removed or not active in the
  // hierarchy.
  throw TargetError("no active driving camera in the scene");
}

void oneOf(const ScriptLine& l, std::initializer_list<const char*> words) {
  for (const char* w : words)
    if (l.args[0] == w) return;
  throw ScriptMalformed("\"" + l.args[0] + "\" is not one of the allowed words");
}

std::string angle(float a) {
  char text[32];
  // Six significant digits: 123.4567 appears as 123.457 in a failure message.
  std::snprintf(text, sizeof text, "%g", a);
  return text;
}

} // namespace

void addCameraCommands(ScriptRunner& runner) {
  ScriptCommand camera;
  camera.minArgs = camera.maxArgs = 1;
  camera.check = [](const ScriptLine& l, const ScriptRunner&) { oneOf(l, {"third", "first"}); };
  camera.run = [](const ScriptLine& l, ScriptRunner& r) {
    const bool third = drivingCamera(r).mode == CameraMode::ThirdPerson;
    // With "first" on the line and a third-person camera this is true != false, so it fails. Any
    // word but "third" counts as first here, which is why check has to refuse other words.
    if (third != (l.args[0] == "third"))
      throw ExpectFailed{"camera " + l.args[0], third ? "camera third" : "camera first"};
  };
  runner.addCommand("expect camera", camera);

  ScriptCommand orbit;
  orbit.minArgs = orbit.maxArgs = 2;
  orbit.check = [](const ScriptLine& l, const ScriptRunner&) {
    for (const std::string& a : l.args) {
      char* end = nullptr;
      std::strtod(a.c_str(), &end);
      // strtod leaves end at the start when it read nothing, and at the first unread character
      // otherwise, so both "abc" and "12x" are refused.
      if (end == a.c_str() || *end) throw ScriptMalformed("\"" + a + "\" is not a number");
    }
  };
  orbit.run = [](const ScriptLine& l, ScriptRunner& r) {
    const DrivingCamera& c = drivingCamera(r);
    const double x = std::strtod(l.args[0].c_str(), nullptr);
    const double y = std::strtod(l.args[1].c_str(), nullptr);
    if (std::abs(c.orbitX - x) > 1e-4 || std::abs(c.orbitY - y) > 1e-4)
      throw ExpectFailed{"orbit " + l.args[0] + " " + l.args[1],
                         "orbit " + angle(c.orbitX) + " " + angle(c.orbitY)};
  };
  runner.addCommand("expect orbit", orbit);

  ScriptCommand layout;
  layout.minArgs = layout.maxArgs = 1;
  layout.check = [](const ScriptLine& l, const ScriptRunner&) { oneOf(l, {"buttons", "wheel"}); };
  layout.run = [](const ScriptLine& l, ScriptRunner& r) {
    const bool wheel = r.runtime().vehicleKit().controlLayout() == ControlLayout::SteeringWheel;
    if (wheel != (l.args[0] == "wheel"))
      throw ExpectFailed{"layout " + l.args[0], wheel ? "layout wheel" : "layout buttons"};
  };
  runner.addCommand("expect layout", layout);
}

} // namespace app
