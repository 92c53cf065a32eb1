#pragma once
// What happens during a run, stamped with game time: debug-log lines, advert requests,
// vibrations, scene loads, faults. Headless runs print it; tests read it.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct Event {
  double time;
  std::uint64_t frame;
  std::string category; // "log", "ad", "device", "scene", "fault"
  std::string text;
};

class EventLog {
public:
  using Sink = std::function<void(const Event&)>;
  void record(double time, std::uint64_t frame, std::string_view category, std::string_view text);
  const std::vector<Event>& events() const noexcept { return events_; }
  // Events with this category and text, in order.
  std::vector<const Event*> find(std::string_view category, std::string_view text = {}) const;
  void clear() { events_.clear(); }
  void setSink(Sink sink) { sink_ = std::move(sink); }
  // Off by default in long runs: keeps memory flat when nothing reads the history.
  void setKeepHistory(bool keep) noexcept { keepHistory_ = keep; }

private:
  std::vector<Event> events_;
  Sink sink_;
  bool keepHistory_ = true;
};

// Prints events as "[  55.800] log: koko". A line that comes again in the next frame (the
// route mode logs its camera angles every frame) is printed once; when its run of repeats
// ends, one more line gives the count: "[  60.000] log: x  0 (x301)". A frame's lines are
// printed when the frame ends, after the counts of the runs that ended before it, so the
// output stays in time order.
class EventPrinter {
public:
  explicit EventPrinter(std::function<void(const std::string&)> out) : out_(std::move(out)) {}
  ~EventPrinter() { flush(); }
  void operator()(const Event& event);
  // Ends the runs of lines that the given frame did not repeat.
  void endFrame(std::uint64_t frame);
  // Ends every run.
  void flush();
  static std::string format(double time, std::string_view category, std::string_view text);

private:
  struct Run {
    Event last;
    std::uint64_t count;
  };
  void close(const Run& run);
  void printPending();

  std::function<void(const std::string&)> out_;
  std::vector<Run> runs_;
  std::vector<std::string> pending_;
  std::uint64_t frame_ = 0; // the frame whose lines are pending
};

} // namespace engine
