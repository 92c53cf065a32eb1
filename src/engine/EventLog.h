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

// "[  55.800] log: koko", with a line repeated in consecutive frames printed once, followed by
// "(xN)" when the run of repeats ends.
class EventPrinter {
public:
  explicit EventPrinter(std::function<void(const std::string&)> out) : out_(std::move(out)) {}
  ~EventPrinter() { flush(); }
  void operator()(const Event& event);
  void flush();
  static std::string format(double time, std::string_view category, std::string_view text);

private:
  std::function<void(const std::string&)> out_;
  bool pending_ = false;
  Event last_{};
  std::uint64_t repeats_ = 0;
  std::uint64_t lastFrame_ = 0;
};

} // namespace engine
