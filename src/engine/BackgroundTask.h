#pragma once
// Work done on a thread of its own while the caller goes on, its result taken once: take()
// waits for the work and hands over what it returned, or throws what it threw. The result is
// out of the caller's reach until then, so nothing reads it half made. In the browser, where
// the build has no threads, the work runs at once, in the constructor.
//
//   engine::BackgroundTask<Parts> parts([&] { return prepare(options); });
//   Window window(...);                  // meanwhile
//   Parts ready = parts.take();          // waits if the work is not done yet
//
// Leaving the scope without take() waits for the work and drops its result. The work must not
// wait for anything the caller does after starting it.

#include <exception>
#include <optional>
#include <stdexcept>
#include <utility>

#if !defined(__EMSCRIPTEN__)
#include <thread>
#endif

namespace engine {

template <class T> class BackgroundTask {
public:
  template <class Work> explicit BackgroundTask(Work work) {
#if defined(__EMSCRIPTEN__)
    run(work);
#else
    thread_ = std::jthread([this, work = std::move(work)]() mutable { run(work); });
#endif
  }
  BackgroundTask(const BackgroundTask&) = delete;
  BackgroundTask& operator=(const BackgroundTask&) = delete;
  ~BackgroundTask() = default; // the thread, last of the members, is joined first

  // The work's result, once it is done; what it threw is thrown here instead. Once only.
  T take() {
#if !defined(__EMSCRIPTEN__)
    if (thread_.joinable()) thread_.join();
#endif
    if (taken_) throw std::logic_error("the result of a background task is taken once");
    taken_ = true;
    if (error_) std::rethrow_exception(error_);
    return std::move(*result_);
  }

private:
  template <class Work> void run(Work& work) {
    try {
      result_.emplace(work());
    } catch (...) {
      error_ = std::current_exception();
    }
  }

  std::optional<T> result_;
  std::exception_ptr error_;
  bool taken_ = false;
#if !defined(__EMSCRIPTEN__)
  std::jthread thread_;
#endif
};

} // namespace engine
