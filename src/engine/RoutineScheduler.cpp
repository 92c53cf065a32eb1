#include "engine/RoutineScheduler.h"

#include "engine/EngineAccess.h"

#include "engine/FailureReporter.h"
#include "engine/FrameClock.h"

#include "platform/Behaviour.h"

#include <algorithm>
#include <exception>

namespace engine {

namespace {
// Waits end within a nanosecond of their due time, so timelines at a fixed step are exact.
constexpr double kTimeSlack = 1e-9;
} // namespace

RoutineScheduler::RoutineScheduler(const FrameClock& clock, FailureReporter& failures)
    : clock_(clock), failures_(failures) {
  waiting_.reserve(64);
}

RoutineScheduler::~RoutineScheduler() {
  clear();
}

void RoutineScheduler::clear() noexcept {
  // Destroying a frame may not start routines, but be safe against it: take the list first.
  auto waiting = std::move(waiting_);
  waiting_.clear();
  for (auto h : waiting)
    if (h) h.destroy();
}

bool RoutineScheduler::ownerGone(const TimedRoutine::promise_type& p) noexcept {
  return p.ownerObject->removed() || !p.ownerObject->activeInHierarchy() ||
         EngineAccess::deactivations(*p.ownerObject) != p.ownerDeactivations;
}

TimedRoutine::Handle RoutineScheduler::current(TimedRoutine::Handle started) noexcept {
  while (started.promise().inner)
    started = started.promise().inner;
  return started;
}

TimedRoutine::Handle RoutineScheduler::started(TimedRoutine::Handle routine) noexcept {
  while (routine.promise().awaiting)
    routine = routine.promise().awaiting;
  return routine;
}

bool RoutineScheduler::finished(TimedRoutine::Handle started) noexcept {
  // An inner routine that is done has failed: one that ends well hands back to its awaiter,
  // which lets go of it before anything else runs.
  for (auto h = started; h; h = h.promise().inner)
    if (h.done()) return true;
  return false;
}

void RoutineScheduler::start(TimedRoutine::Handle routine, Behaviour& owner) {
  auto& p = routine.promise();
  p.scheduler = this;
  p.owner = &owner;
  p.ownerObject = &owner.object();
  p.ownerDeactivations = EngineAccess::deactivations(owner.object());
  routine.resume();
  if (finished(routine) || ownerGone(p)) {
    routine.destroy();
    return;
  }
  waiting_.push_back(routine);
}

void RoutineScheduler::resumeDue() {
  const double now = clock_.time();
  const auto frame = clock_.frameCount();
  // Routines started while resuming are appended and wait for a later frame.
  const std::size_t count = waiting_.size();
  bool ended = false;
  for (std::size_t i = 0; i < count; ++i) {
    auto h = waiting_[i];
    auto& p = h.promise();
    if (ownerGone(p)) {
      h.destroy();
      waiting_[i] = {};
      ended = true;
      continue;
    }
    // The wait that counts is the one of the routine running now (an awaited one's).
    auto running = current(h);
    const auto& waiting = running.promise();
    if (frame <= waiting.wakeFrame || now + kTimeSlack < waiting.wakeTime) continue;
    running.resume();
    if (finished(h) || ownerGone(p)) {
      h.destroy();
      waiting_[i] = {};
      ended = true;
    }
  }
  if (ended) std::erase_if(waiting_, [](auto h) { return !h; });
}

std::string RoutineScheduler::routineName(const char* function) {
  // clang writes an anonymous namespace as "(anonymous namespace)::", whose "(" is no
  // parameter list; g++ writes "{anonymous}::".
  std::string unnamed(function ? function : "");
  for (const std::string_view mark : {"(anonymous namespace)::", "{anonymous}::"})
    for (auto at = unnamed.find(mark); at != std::string::npos; at = unnamed.find(mark))
      unnamed.erase(at, mark.size());
  std::string_view f(unnamed);
  if (auto paren = f.find('('); paren != std::string_view::npos) f = f.substr(0, paren);
  if (auto space = f.rfind(' '); space != std::string_view::npos) f = f.substr(space + 1);
  std::string name(f);
  if (auto sep = name.rfind("::"); sep != std::string::npos) {
    // Keep the class, drop namespaces: "Gameplay::doorAnim" -> "Gameplay.doorAnim".
    std::string head = name.substr(0, sep);
    if (auto outer = head.rfind("::"); outer != std::string::npos) head = head.substr(outer + 2);
    name = head + "." + name.substr(sep + 2);
  }
  return name;
}

} // namespace engine

void TimedRoutine::promise_type::unhandled_exception() noexcept {
  failed = true;
  if (!scheduler) return;
  // Reported under the routine the game started; an awaited routine is named after it.
  auto self = Handle::from_promise(*this);
  auto outermost = engine::RoutineScheduler::started(self);
  std::string where;
  if (outermost != self) where = "in " + engine::RoutineScheduler::routineName(function);
  if (owner) {
    if (!where.empty()) where += ", ";
    where += "routine of " + owner->className() + " on " + owner->object().path();
  }
  if (!where.empty()) where = "(" + where + ")";
  scheduler->failures().reportAt(
      engine::RoutineScheduler::routineName(outermost.promise().function), where,
      std::current_exception());
}

std::coroutine_handle<> TimedRoutine::Step::await_suspend(Handle awaitingRoutine) noexcept {
  outer = awaitingRoutine;
  auto& o = awaitingRoutine.promise();
  auto& i = routine.promise();
  // The same owner, the same stop rules.
  i.scheduler = o.scheduler;
  i.owner = o.owner;
  i.ownerObject = o.ownerObject;
  i.ownerDeactivations = o.ownerDeactivations;
  i.awaiting = awaitingRoutine;
  o.inner = routine;
  return routine;
}

void TimedRoutine::Step::await_resume() noexcept {
  if (outer) outer.promise().inner = {};
}

void Seconds::await_suspend(TimedRoutine::Handle routine) const noexcept {
  auto& p = routine.promise();
  const auto& clock = p.scheduler->clock();
  p.wakeTime = clock.time() + duration;
  p.wakeFrame = clock.frameCount();
}
