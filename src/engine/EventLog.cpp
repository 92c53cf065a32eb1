#include "engine/EventLog.h"

#include <cstdio>

namespace engine {

void EventLog::record(double time, std::uint64_t frame, std::string_view category,
                      std::string_view text) {
  Event event{time, frame, std::string(category), std::string(text)};
  if (sink_) sink_(event);
  if (keepHistory_) events_.push_back(std::move(event));
}

std::vector<const Event*> EventLog::find(std::string_view category, std::string_view text) const {
  std::vector<const Event*> found;
  for (const Event& e : events_)
    if (e.category == category && (text.empty() || e.text.find(text) != std::string::npos))
      found.push_back(&e);
  return found;
}

std::string EventPrinter::format(double time, std::string_view category, std::string_view text) {
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "[%8.3f] ", time);
  std::string line = stamp;
  line.append(category).append(": ").append(text);
  return line;
}

void EventPrinter::operator()(const Event& event) {
  // A line that repeats in consecutive frames (the same line once a frame) folds into one.
  if (pending_ && event.category == last_.category && event.text == last_.text &&
      (event.frame == lastFrame_ + 1 || event.frame == lastFrame_)) {
    ++repeats_;
    lastFrame_ = event.frame;
    return;
  }
  flush();
  out_(format(event.time, event.category, event.text));
  last_ = event;
  lastFrame_ = event.frame;
  pending_ = true;
}

void EventPrinter::flush() {
  if (pending_ && repeats_ > 0)
    out_(format(last_.time, last_.category, last_.text) + " (x" + std::to_string(repeats_ + 1) +
         ")");
  repeats_ = 0;
  pending_ = false;
}

} // namespace engine
