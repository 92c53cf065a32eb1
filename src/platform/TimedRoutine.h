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

#include <coroutine>
#include <cstdint>
#include <source_location>

class Behaviour;
class SceneObject;
namespace engine {
class RoutineScheduler;
}

class [[nodiscard]] TimedRoutine {
public:
  struct promise_type {
    explicit promise_type(std::source_location where = std::source_location::current()) noexcept
        : function(where.function_name()) {}
    TimedRoutine get_return_object() noexcept {
      return TimedRoutine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept; // reported by the engine; the routine ends

    // Filled in by the engine when the routine is started.
    const char* function;
    engine::RoutineScheduler* scheduler = nullptr;
    Behaviour* owner = nullptr;
    SceneObject* ownerObject = nullptr;
    std::uint64_t ownerDeactivations = 0;
    double wakeTime = 0.0;
    std::uint64_t wakeFrame = 0;
  };
  using Handle = std::coroutine_handle<promise_type>;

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

  // Gives the coroutine to the engine's scheduler.
  Handle release() noexcept {
    Handle h = handle_;
    handle_ = {};
    return h;
  }

private:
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
