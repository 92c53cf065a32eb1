#pragma once
// Timed routines: C++20 coroutines that run a sequence of steps across frames.
//
//   TimedRoutine Gameplay::completeF() {
//     co_await seconds(5);
//     hide(victory);
//     ...
//   }
//   startRoutine(completeF());            // owned by this behaviour
//   game->startRoutine(game->DropCom());  // owned by the controller
//
// Starting runs the first step at once, up to its first wait. A wait of d seconds of scaled
// game time, begun at game time t, resumes in the first later frame whose time is at least
// t + d (a wait of 0 resumes in the next frame). When the owner's object stops being active in
// hierarchy, or its scene unloads, the routine ends at its next wait; activating the object
// again does not resume it. A failure inside a step (MissingReference) ends that routine only.
//
// A routine can run another to its end as one of its steps, on the same owner:
//
//   TimedRoutine OFFROADMODE::offfroad2() {
//     co_await seconds(5);
//     co_await revealVehicle(); // its steps and waits, then on with the next line
//   }
//
// The inner routine starts at once and the outer one goes on after its last step. The owner's
// deactivation ends both; a failure inside the inner routine ends both, reported under the
// name of the routine that was started (offfroad2), naming the inner one too.

#include <coroutine>
#include <cstdint>
#include <source_location>

class Behaviour;
class SceneObject;
struct Seconds;
namespace engine {
class RoutineScheduler;
}

class [[nodiscard]] TimedRoutine {
public:
  struct Step;
  struct promise_type {
    explicit promise_type(std::source_location where = std::source_location::current()) noexcept
        : function(where.function_name()) {}
    TimedRoutine get_return_object() noexcept {
      return TimedRoutine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    // At its end an inner routine hands back to the routine awaiting it, unless it failed.
    struct FinalStep {
      bool await_ready() const noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
        promise_type& p = h.promise();
        if (p.awaiting && !p.failed) return p.awaiting;
        return std::noop_coroutine();
      }
      void await_resume() const noexcept {}
    };
    std::suspend_always initial_suspend() noexcept { return {}; }
    FinalStep final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept; // reported by the engine; the routine ends

  private:
    // The engine's bookkeeping, filled in when the routine is started.
    friend class engine::RoutineScheduler;
    friend class ::Behaviour;
    friend struct ::Seconds;
    friend struct TimedRoutine::Step;
    const char* function;
    engine::RoutineScheduler* scheduler = nullptr;
    Behaviour* owner = nullptr;
    SceneObject* ownerObject = nullptr;
    std::uint64_t ownerDeactivations = 0;
    double wakeTime = 0.0;
    std::uint64_t wakeFrame = 0;
    // Composition: the routine this one runs as a step, and the one awaiting this one.
    std::coroutine_handle<promise_type> inner;
    std::coroutine_handle<promise_type> awaiting;
    bool failed = false;
  };
  using Handle = std::coroutine_handle<promise_type>;

  // co_await another routine: runs it to its end as a step of this one.
  struct Step {
    Handle routine;
    Handle outer;
    bool await_ready() const noexcept { return !routine || routine.done(); }
    std::coroutine_handle<> await_suspend(Handle awaitingRoutine) noexcept;
    void await_resume() noexcept;
  };
  // The routine stays owned by this object, which lives in the awaiting routine's frame.
  Step operator co_await() && noexcept { return Step{handle_, {}}; }

  TimedRoutine(TimedRoutine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
  TimedRoutine& operator=(TimedRoutine&& other) noexcept {
    if (this != &other) {
      if (handle_) handle_.destroy();
      handle_ = other.handle_;
      other.handle_ = {};
    }
    return *this;
  }
  TimedRoutine(const TimedRoutine&) = delete;
  TimedRoutine& operator=(const TimedRoutine&) = delete;
  ~TimedRoutine() {
    if (handle_) handle_.destroy();
  }

private:
  // Gives the coroutine to the engine's scheduler (Behaviour::startRoutine).
  friend class Behaviour;
  Handle release() noexcept {
    Handle h = handle_;
    handle_ = {};
    return h;
  }

  explicit TimedRoutine(Handle h) noexcept : handle_(h) {}
  Handle handle_;
};

// co_await seconds(d): wait d seconds of scaled game time.
struct Seconds {
  double duration;
  bool await_ready() const noexcept { return false; }
  void await_suspend(TimedRoutine::Handle routine) const noexcept;
  void await_resume() const noexcept {}
};
inline Seconds seconds(double duration) noexcept {
  return Seconds{duration};
}
