/*
 * Registers script commands that move, print and check physics bodies. Each command turns its
 * argument into a target or a value, finds a body through the runner, and reports failure by
 * throwing: TargetError for a missing vehicle or body, ExpectFailed for a wrong value,
 * ScriptMalformed for a badly written argument. Two commands hold the physics world by reference,
 * so it must outlive them in the runner.
 */
#include "app/PhysicsCommands.h"

#include "platform/Behaviour.h"
#include "platform/Physics.h"

#include <cmath>
#include <cstdio>

namespace app {

namespace {

SceneObject& driven(ScriptRunner& r) {
  // Without a scene the targets are not asked at all, and the null ends in the same error as a
  // missing vehicle.
  SceneObject* vehicle = r.runtime().scene() ? r.targets().drivenVehicle() : nullptr;
  if (!vehicle)
    throw TargetError("no driven vehicle (no active object tagged \"Player\" with a body)");
  return *vehicle;
}

RigidBody& bodyOf(SceneObject& o) {
  RigidBody* body = o.get<RigidBody>();
  if (!body) throw TargetError(o.path() + " has no RigidBody");
  return *body;
}

std::string vec(Vec3 v) {
  char text[96];
  std::snprintf(text, sizeof text, "%.3f %.3f %.3f", v.x, v.y, v.z);
  return text;
}

} // namespace

void addPhysicsCommands(ScriptRunner& runner, engine::BulletPhysics& physics) {
  ScriptCommand teleport;
  teleport.minArgs = teleport.maxArgs = 1;
  teleport.run = [&physics](const ScriptLine& l, ScriptRunner& r) {
    SceneObject& target = r.targets().object(l.args[0]);
    // The argument is the destination: the driven vehicle moves there and takes on its rotation
    // too.
    physics.teleport(driven(r), target.position(), target.rotation());
  };
  runner.addCommand("teleport", teleport);

  ScriptCommand dump;
  dump.minArgs = dump.maxArgs = 1;
  dump.run = [&physics](const ScriptLine& l, ScriptRunner& r) {
    SceneObject& o = r.targets().object(l.args[0]);
    // Read from the physics world, whereas the two expect commands read the RigidBody component.
    auto state = physics.bodyState(o);
    if (!state) throw TargetError(o.path() + " has no RigidBody");
    r.print(o.path() + ": position " + vec(state->position) + ", velocity " + vec(state->velocity) +
            ", drag " + std::to_string(state->drag) + ", kinematic " +
            (state->kinematic ? "true" : "false") + (state->inWorld ? "" : ", out of the world"));
  };
  runner.addCommand("dump body", dump);

  ScriptCommand drag;
  drag.minArgs = drag.maxArgs = 1;
  drag.run = [](const ScriptLine& l, ScriptRunner& r) {
    const double wanted = std::stod(l.args[0]);
    const float found = bodyOf(driven(r)).drag;
    // The slack absorbs float rounding: 0.1 held as a float is about 1.5e-9 away from the double
    // 0.1.
    if (std::abs(found - wanted) > 1e-6)
      throw ExpectFailed{"drag " + l.args[0], "drag " + std::to_string(found)};
  };
  drag.check = [](const ScriptLine& l, const ScriptRunner&) {
    try {
      std::size_t used = 0;
      std::stod(l.args[0], &used);
      // stod stops at the first character it can't use, so "0.5x" gives 0.5 with 3 of 4 characters
      // used. The throw lands in the catch below, together with stod's own errors.
      if (used != l.args[0].size()) throw std::invalid_argument("x");
    } catch (const std::exception&) {
      throw ScriptMalformed("\"" + l.args[0] + "\" is not a number");
    }
  };
  runner.addCommand("expect drag", drag);

  ScriptCommand kinematic;
  kinematic.minArgs = kinematic.maxArgs = 1;
  kinematic.check = [](const ScriptLine& l, const ScriptRunner&) {
    if (l.args[0] != "true" && l.args[0] != "false")
      throw ScriptMalformed("\"" + l.args[0] + "\" is not true or false");
  };
  kinematic.run = [](const ScriptLine& l, ScriptRunner& r) {
    // Any word but "true" would count as false here, so check admits only the two exact spellings.
    const bool wanted = l.args[0] == "true";
    const bool found = bodyOf(driven(r)).kinematic;
    if (found != wanted)
      throw ExpectFailed{std::string("kinematic ") + (wanted ? "true" : "false"),
                         std::string("kinematic ") + (found ? "true" : "false")};
  };
  runner.addCommand("expect kinematic", kinematic);
}

} // namespace app
