/*
 * Links a behaviour to the scene behind its object, which hears of enabling, knows class names and
 * runs routines. callAfter() wraps its action in a coroutine and goes through startRoutine(), so a
 * delayed call is refused on an inactive object like any other routine.
 */
#include "platform/Behaviour.h"

#include "engine/EngineAccess.h"

#include "engine/ClassRegistry.h"
#include "engine/FailureReporter.h"
#include "engine/Scene.h"

namespace {
// The routine behind callAfter: its parameters live in the coroutine frame.
TimedRoutine delayedCall(double delay, std::function<void()> action) {
  co_await seconds(delay);
  action();
}
} // namespace

void Behaviour::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  engine::EngineAccess::scene(*object_).enabledChanged(*this);
}

std::string Behaviour::className() const {
  return engine::EngineAccess::scene(*object_).app().registry.nameOf(typeid(*this));
}

void Behaviour::startRoutine(TimedRoutine routine) {
  // After release() this function owns the coroutine and must either destroy it or hand it to the
  // scheduler.
  auto handle = routine.release();
  if (!handle) return;
  engine::Scene& scene = engine::EngineAccess::scene(*object_);
  if (removed() || !object_->activeInHierarchy()) {
    // The name is read first, because destroy() frees the promise along with the coroutine frame.
    const std::string name = engine::RoutineScheduler::routineName(handle.promise().function);
    handle.destroy();
    scene.app().failures.reportOnce(className() + ".startRoutine|" + name,
                                    className() + " on " + object_->path() + ": routine " + name +
                                        " not started, the object is inactive");
    return;
  }
  scene.routines().start(handle, *this);
}

void Behaviour::callAfter(double delay, std::function<void()> action) {
  startRoutine(delayedCall(delay, std::move(action)));
}
