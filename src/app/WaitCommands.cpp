/*
 * Registers wait-until, which runs frames one at a time until the target's active state is the
 * wanted one or the time limit has been used up.
 */
#include "app/WaitCommands.h"

#include "app/ScriptArgs.h"

#include "platform/SceneObject.h"

#include <cmath>

namespace app {

namespace {
constexpr double kDefaultLimit = 60.0;

void waitUntil(const ScriptLine& l, ScriptRunner& r) {
  SceneObject& o = r.targets().object(l.args[0]);
  // Anything but "active" counts as inactive here; the command's check has refused other words.
  const bool wanted = l.args[1] == "active";
  const double limit = l.args.size() > 2 ? number(l, 2) : kDefaultLimit;
  const long frames = framesWithin(limit, r.dt(), "a wait-until time limit");
  // The state is tested before each frame, so a target already as wanted costs no frame.
  for (long i = 0; i < frames && o.activeInHierarchy() != wanted; ++i)
    r.runFrames(1);
  // Tested again because the last permitted frame may have brought the change.
  if (o.activeInHierarchy() != wanted)
    throw ExpectFailed{o.path() + " " + l.args[1] + " within " + formatNumber(limit) + " s",
                       o.path() + (wanted ? " still inactive" : " still active")};
}
} // namespace

void addWaitCommands(ScriptRunner& runner) {
  ScriptCommand until;
  until.minArgs = 2;
  until.maxArgs = 3;
  until.check = [](const ScriptLine& l, const ScriptRunner& r) {
    if (l.args[1] != "active" && l.args[1] != "inactive")
      throw ScriptMalformed("wait-until needs active or inactive, not \"" + l.args[1] + "\"");
    if (l.args.size() > 2) framesWithin(number(l, 2), r.dt(), "a wait-until time limit");
  };
  until.run = waitUntil;
  runner.addCommand("wait-until", until);
}

} // namespace app
