#include "engine/EventLog.h"

#include <algorithm>
#include <cstdio>

namespace engine {

void EventLog::record(double time, std::uint64_t frame, std::string_view category,
                      std::string_view text) {
  Event event{time, frame, std::string(category), std::string(text)};
  if (sink_) sink_(event);
  if (!keepHistory_) return;
  if (limit_ > 0) {
    // A line of the frame before that comes again extends its run; the newest few events
    // are looked at, enough for every line a frame logs.
    constexpr std::size_t kLookBack = 64;
    const std::size_t oldest = events_.size() > kLookBack ? events_.size() - kLookBack : 0;
    for (std::size_t i = events_.size(); i > oldest && dropped_ + i > sealed_; --i) {
      Event& e = events_[i - 1];
      if (e.lastFrame + 1 == frame && e.category == category && e.text == text) {
        e.lastFrame = frame;
        e.time = time;
        return;
      }
    }
  }
  events_.push_back(std::move(event));
  if (limit_ > 0 && events_.size() > limit_) {
    events_.pop_front();
    ++dropped_;
  }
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
  // A frame nobody ended: end it now.
  if (event.frame > frame_) endFrame(frame_);
  frame_ = event.frame;
  for (Run& run : runs_)
    if (run.last.frame + 1 == event.frame && run.last.category == event.category &&
        run.last.text == event.text) {
      run.last = event;
      ++run.count;
      return;
    }
  pending_.push_back(format(event.time, event.category, event.text));
  runs_.push_back({event, 1});
}

void EventPrinter::printPending() {
  for (const std::string& line : pending_)
    out_(line);
  pending_.clear();
}

void EventPrinter::close(const Run& run) {
  if (run.count > 1)
    out_(format(run.last.time, run.last.category, run.last.text) + " (x" +
         std::to_string(run.count) + ")");
}

void EventPrinter::endFrame(std::uint64_t frame) {
  frame_ = std::max(frame_, frame);
  std::erase_if(runs_, [&](const Run& run) {
    if (run.last.frame >= frame) return false;
    close(run);
    return true;
  });
  printPending();
}

void EventPrinter::flush() {
  // Lines still waiting for their frame's end come first: they happened before the counts
  // are known to be final.
  printPending();
  for (const Run& run : runs_)
    close(run);
  runs_.clear();
}

} // namespace engine
