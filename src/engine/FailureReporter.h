#pragma once
// The boundary at every entry into game code. A MissingReference (or any other exception)
// thrown inside ends that entry; it is logged once per place (class, operation, field) and
// the game goes on.

#include "engine/EventLog.h"

#include "platform/Clock.h"
#include "platform/Failure.h"

#include <exception>
#include <set>
#include <string>
#include <string_view>

class Behaviour;

namespace engine {

class FailureReporter {
public:
  FailureReporter(EventLog& events, const Clock& clock) : events_(events), clock_(clock) {}

  // Runs an entry of game code; a failure inside is reported under place.
  template <class F> bool guard(const Behaviour* who, std::string_view operation, F&& entry) {
    try {
      entry();
      return true;
    } catch (...) {
      report(who, operation, std::current_exception());
      return false;
    }
  }
  // Reports the exception under the behaviour's class and the operation.
  void report(const Behaviour* who, std::string_view operation, std::exception_ptr error);
  // Reports the exception under an explicit place ("Gameplay.doorAnim"), saying whose it was.
  void reportAt(std::string place, std::string_view where, std::exception_ptr error);
  // Reports a fault that is not an exception ("routine not started ...") once per key.
  void reportOnce(std::string_view key, std::string_view line);
  // Faults reported so far (each place counted once).
  std::size_t count() const noexcept { return places_.size(); }

private:
  EventLog& events_;
  const Clock& clock_;
  std::set<std::string, std::less<>> places_;
};

} // namespace engine
