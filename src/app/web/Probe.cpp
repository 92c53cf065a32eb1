#ifdef __EMSCRIPTEN__
#include "app/web/Probe.h"

#include "app/CameraCommands.h"
#include "app/Game.h"
#include "app/PhysicsCommands.h"
#include "app/PictureCommands.h"
#include "app/Script.h"
#include "app/ScriptArgs.h"
#include "app/UiCommands.h"
#include "app/VehicleCommands.h"
#include "app/WidgetCommands.h"
#include "app/WindowedRunner.h"

#include "engine/physics/BulletPhysics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/traffic/TrafficSystem.h"
#include "engine/ui/UiLayout.h"
#include "engine/vehicles/ArrivalWatch.h"
#include "engine/vehicles/Autopilot.h"
#include "engine/vehicles/RoadNetwork.h"
#include "engine/vehicles/VehicleControl.h"
#include "engine/vehicles/VehicleRig.h"
#include "engine/vehicles/VehicleSystem.h"
#include "engine/window/AdPlaceholders.h"
#include "engine/window/SceneLayer.h"

#include "platform/Behaviour.h"
#include "platform/VehicleKit.h"

#include "shell/PrefKeys.h"

#include <cmath>
#include <cstdio>
#include <sstream>

namespace app {

namespace {

// Fixed-point text, so replies keep a steady format: 12.345 with 1 decimal gives "12.3". snprintf
// cuts anything beyond 63 characters instead of overrunning the buffer.
std::string fixed(double v, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, v);
  return text;
}

// Lines that only look: anything else (press, wait, set pref ...) would play for the player.
bool looksOnly(const std::string& line) {
  std::istringstream words(line);
  std::string first, second;
  // Extraction skips blanks, so an indented line is judged by its first word, and a blank line
  // leaves first empty.
  words >> first >> second;
  if (first.empty() || first[0] == '#') return true;
  // The second word matters for remember alone: "remember picture" passes, while any other
  // remember is refused.
  return first == "expect" || first == "dump" || first == "advise" || first == "screenshot" ||
         (first == "remember" && second == "picture");
}

} // namespace

// The autopilot kept from one advice to the next while the target, the vehicle and the
// scene stay the same: it follows its progress along the route.
struct Probe::Pilot {
  std::string target;
  engine::VehicleRig* rig = nullptr;
  // The count of unloaded scenes when the autopilot was made. The rig pointer can't prove the
  // scene is the same, since a new rig may be allocated at a freed rig's address.
  std::uint64_t unloads = 0;
  std::unique_ptr<engine::Autopilot> autopilot;
};

Probe::Probe(Game& game, WindowSession& session) : game_(game) {
  ScriptHooks hooks;
  hooks.begin = [] { return true; }; // the game is running already
  hooks.keyIsString = [](std::string_view key) { return prefkeys::isStringKey(key); };
  hooks.out = [this](const std::string& line) { printed_ += line + "\n"; };
  hooks.frameDone = [] {};
  runner_ = std::make_unique<ScriptRunner>(*game.runtime, game.inputs, 1.0 / 60.0, hooks);
  addPhysicsCommands(*runner_, *game.bullet);
  addCameraCommands(*runner_);
  addVehicleCommands(*runner_, *game.vehicles, game.traffic.get());
  addPictureCommands(*runner_, &session);
  addWidgetCommands(*runner_);
  addUiCommands(*runner_);

  ScriptCommand rect = plainCommand(1, 1, [](const ScriptLine& l, ScriptRunner& r) {
    SceneObject& o = r.targets().object(l.args[0]);
    const auto found = engine::rectOf(o, r.runtime().screenSize());
    if (!found) throw TargetError(o.path() + " is not under a Canvas");
    r.print("rect " + fixed(found->x, 1) + " " + fixed(found->y, 1) + " " + fixed(found->width, 1) +
            " " + fixed(found->height, 1));
  });
  runner_->addCommand("dump rect", rect);

  // The frames run, the game time, and the scale the 3D scene was last drawn at.
  ScriptCommand frame = plainCommand(0, 0, [&session](const ScriptLine&, ScriptRunner& r) {
    const auto& clock = r.runtime().clock();
    r.print("frame " + std::to_string(clock.frameCount()) + " time " + fixed(clock.time(), 3) +
            " scale " + fixed(session.sceneLayer().renderScale(), 3));
  });
  runner_->addCommand("dump frame", frame);

  ScriptCommand advert = plainCommand(0, 0, [&session](const ScriptLine&, ScriptRunner& r) {
    const auto* ads = session.layers().find<engine::AdPlaceholders>();
    const engine::Rect close = engine::AdPlaceholders::closeButton(r.runtime().screenSize());
    r.print(std::string("advert ") + (ads && ads->interstitialOpen() ? "open" : "closed") +
            " close " + fixed(close.x, 1) + " " + fixed(close.y, 1) + " " + fixed(close.w, 1) +
            " " + fixed(close.h, 1));
  });
  runner_->addCommand("dump advert", advert);

  pilot_ = std::make_unique<Pilot>();
  ScriptCommand advise = plainCommand(1, 1, [this](const ScriptLine& l, ScriptRunner& r) {
    SceneObject& target = r.targets().object(l.args[0]);
    engine::Scene* scene = r.runtime().scene();
    engine::VehicleSystem& vehicles = *game_.vehicles;
    engine::VehicleRig* rig = scene ? vehicles.drivenRig(*scene) : nullptr;
    if (!rig) throw TargetError("no driven vehicle");
    Pilot& p = *pilot_;
    if (!p.autopilot || p.target != target.path() || p.rig != rig ||
        p.unloads != vehicles.scenesUnloaded()) {
      p.autopilot = std::make_unique<engine::Autopilot>(*rig, engine::RoadNetwork::gather(*scene),
                                                        target.position(), game_.traffic.get());
      p.target = target.path();
      p.rig = rig;
      p.unloads = vehicles.scenesUnloaded();
    }
    engine::DrivingInputs advice;
    p.autopilot->drive(advice);
    const SceneObject& vehicle = rig->object();
    auto held = [&](engine::DrivingInput input) { return advice.held(input) ? "1" : "0"; };
    r.print("target " + target.path());
    r.print(std::string("advice throttle ") + held(engine::DrivingInput::Throttle) + " brake " +
            held(engine::DrivingInput::Brake) + " left " + held(engine::DrivingInput::Left) +
            " right " + held(engine::DrivingInput::Right) + " speed " +
            fixed(vehicle.get<Vehicle>()->speed(), 1) + " distance " +
            fixed(distance(vehicle.position(), target.position()), 1) + " inside " +
            (engine::ArrivalWatch(target, rig->object(), vehicles.physics().world(*scene)).inside()
                 ? "1"
                 : "0"));
    // The wheel: where it is, where the advice steers it, and how fast it turns (degrees, per
    // second), for fingers that lag the picture by a frame or two; the speed along the
    // vehicle's nose (negative backwards) and the gear the dashboard shows.
    const auto degrees = [](float radians) { return fixed(glm::degrees(radians), 2); };
    const GearControl* gear = vehicles.gearControl(*scene);
    const Gear position = gear ? gear->position : Gear::Drive;
    r.print("wheel " + degrees(rig->steering()) + " wanted " +
            degrees(p.autopilot->steeringWanted()) + " rate " +
            degrees(engine::VehicleControl::digitalRate(rig->forwardSpeed() * 3.6f, rig->setup())) +
            " forward " + fixed(rig->forwardSpeed() * 3.6f, 1) + " gear " +
            (position == Gear::Drive     ? "drive"
             : position == Gear::Reverse ? "reverse"
                                         : "neutral"));
    // Who is ahead on the route (metres bumper to bumper, km/h; "none") and whether the
    // advice is to stand and wait for them: no headway then is no reason to back out.
    const float gap = p.autopilot->leaderGap();
    r.print("traffic ahead " + (std::isfinite(gap) ? fixed(gap, 1) : std::string("none")) +
            " speed " + fixed(p.autopilot->leaderSpeed() * 3.6f, 1) + " waiting " +
            (p.autopilot->waiting() ? "1" : "0"));
    // What the player's fingers (and keys) hold now.
    const engine::DrivingInputs& now = r.inputs();
    auto holding = [&](engine::DrivingInput input) { return now.held(input) ? "1" : "0"; };
    r.print(std::string("holding throttle ") + holding(engine::DrivingInput::Throttle) + " brake " +
            holding(engine::DrivingInput::Brake) + " left " + holding(engine::DrivingInput::Left) +
            " right " + holding(engine::DrivingInput::Right));
  });
  runner_->addCommand("advise", advise);
}

// Defaulted here because the header only declares Pilot and ScriptRunner, and unique_ptr needs the
// complete types to delete them.
Probe::~Probe() = default;

std::string Probe::ask(const std::string& lines) {
  // Every line is checked before any runs, so one refused line at the end stops the harmless ones
  // before it too.
  std::istringstream each(lines);
  for (std::string line; std::getline(each, line);)
    if (!looksOnly(line)) return "refused: " + line + "\n";
  // The out hook only appends, so without this the answer would repeat earlier ones.
  printed_.clear();
  // The game is past its first frame already: nothing runs before the lines.
  std::istringstream script("frames 0\n" + lines);
  const int status = runner_->run(script, "ask");
  return (status == 0 ? "ok\n" : "failed\n") + printed_;
}

} // namespace app
#endif
