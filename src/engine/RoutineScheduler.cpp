#include "engine/RoutineScheduler.h"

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
         p.ownerObject->deactivations() != p.ownerDeactivations;
}

void RoutineScheduler::start(TimedRoutine::Handle routine, Behaviour& owner) {
  auto& p = routine.promise();
  p.scheduler = this;
  p.owner = &owner;
  p.ownerObject = &owner.object();
  p.ownerDeactivations = owner.object().deactivations();
  routine.resume();
  if (routine.done() || ownerGone(p)) {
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
    if (frame <= p.wakeFrame || now + kTimeSlack < p.wakeTime) continue;
    h.resume();
    if (h.done() || ownerGone(p)) {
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
  if (!scheduler) return;
  std::string where;
  if (owner) where = "(routine of " + owner->className() + " on " + owner->object().path() + ")";
  scheduler->failures().reportAt(engine::RoutineScheduler::routineName(function), where,
                                 std::current_exception());
}

void Seconds::await_suspend(TimedRoutine::Handle routine) const noexcept {
  auto& p = routine.promise();
  const auto& clock = p.scheduler->clock();
  p.wakeTime = clock.time() + duration;
  p.wakeFrame = clock.frameCount();
}
