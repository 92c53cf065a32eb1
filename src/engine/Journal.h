#pragma once
// Where backends that record what the game asks of them (the headless set) write: the run's
// event log, stamped with the game clock. The runtime binds it to its own log and clock when
// it is handed the backends; before that, records are dropped.

#include "engine/EventLog.h"
#include "engine/FrameClock.h"

#include <string_view>

namespace engine {

class Journal {
public:
  void bind(EventLog& events, const FrameClock& clock) noexcept {
    events_ = &events;
    clock_ = &clock;
  }
  void record(std::string_view category, std::string_view text) const {
    if (events_ && clock_) events_->record(clock_->time(), clock_->frameCount(), category, text);
  }

private:
  EventLog* events_ = nullptr;
  const FrameClock* clock_ = nullptr;
};

} // namespace engine
