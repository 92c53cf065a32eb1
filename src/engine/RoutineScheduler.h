#pragma once
// Runs the timed routines of one scene. Routines wait in start order; each frame's resumption
// phase resumes, in that order, every routine whose wait is over, and ends the ones whose
// owner's object has stopped being active in hierarchy since they started. Waiting costs no
// allocation; only starting a routine allocates its coroutine frame.

#include "platform/TimedRoutine.h"

#include <cstddef>
#include <string>
#include <vector>

namespace engine {

class FailureReporter;
class FrameClock;

class RoutineScheduler {
public:
  RoutineScheduler(const FrameClock& clock, FailureReporter& failures);
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;
  // Discards every routine still waiting, without running its remaining steps.
  ~RoutineScheduler();

  // Runs the first step now; keeps the routine if it then waits.
  void start(TimedRoutine::Handle routine, Behaviour& owner);
  // The resumption phase of a frame.
  void resumeDue();
  // Ends every waiting routine without its remaining steps.
  void clear() noexcept;
  std::size_t waiting() const noexcept { return waiting_.size(); }

  const FrameClock& clock() const noexcept { return clock_; }
  FailureReporter& failures() const noexcept { return failures_; }

  // "TimedRoutine Gameplay::doorAnim(...)" -> "Gameplay.doorAnim".
  static std::string routineName(const char* function);

  // The routine a started routine is running now: itself, or the innermost one it awaits.
  static TimedRoutine::Handle current(TimedRoutine::Handle started) noexcept;
  // The routine that was started, for one that runs inside it.
  static TimedRoutine::Handle started(TimedRoutine::Handle routine) noexcept;

private:
  static bool ownerGone(const TimedRoutine::promise_type& p) noexcept;
  // Done, or stopped by a failure inside a routine it awaits.
  static bool finished(TimedRoutine::Handle started) noexcept;

  const FrameClock& clock_;
  FailureReporter& failures_;
  std::vector<TimedRoutine::Handle> waiting_;
};

} // namespace engine
