#pragma once
// What happens during a run, stamped with game time: debug-log lines, advert requests,
// vibrations, scene loads, faults. Headless runs print it; tests read it.

#include <algorithm>
#include <cstdint>
#include <deque>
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
  // With a bounded history: the last frame of a run of frames that each logged this line.
  std::uint64_t lastFrame = frame;
};

class EventLog {
public:
  using Sink = std::function<void(const Event&)>;
  void record(double time, std::uint64_t frame, std::string_view category, std::string_view text);
  // The history kept; with a bounded history its first event is event number dropped().
  const std::deque<Event>& events() const noexcept { return events_; }
  std::uint64_t dropped() const noexcept { return dropped_; }
  // Events with this category and text, in order.
  std::vector<const Event*> find(std::string_view category, std::string_view text = {}) const;
  void clear() {
    dropped_ += events_.size();
    events_.clear();
  }
  void setSink(Sink sink) { sink_ = std::move(sink); }
  // Off by default in long runs: keeps memory flat when nothing reads the history.
  void setKeepHistory(bool keep) noexcept { keepHistory_ = keep; }
  // For long runs whose history is read (scripts): a line logged again in the frame after its
  // last one extends that event rather than adding one, and only the last `limit` events are
  // kept. Every event still reaches the sink.
  void setBoundedHistory(std::size_t limit) noexcept { limit_ = limit; }
  // Events numbered below this are never extended again: a reader has matched them.
  void seal(std::uint64_t below) noexcept { sealed_ = std::max(sealed_, below); }

private:
  std::deque<Event> events_;
  Sink sink_;
  bool keepHistory_ = true;
  std::size_t limit_ = 0; // 0: unbounded, nothing extended
  std::uint64_t dropped_ = 0;
  std::uint64_t sealed_ = 0;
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
