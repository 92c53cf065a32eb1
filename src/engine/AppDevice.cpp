/*
 * Serves device requests by writing them to the journal and, where a callback is set, letting it
 * do the real work. Without a vibrator or opener the request is only recorded; without a quitter,
 * a flag is raised instead.
 */
#include "engine/AppDevice.h"

#include "engine/WebOpener.h"

namespace engine {

AppDevice::AppDevice(const Journal& journal, std::uint64_t seed)
    : journal_(journal), random_(seed),
      opener_([failures = openFailures_](std::string_view address) {
        // The callback owns a share of the counter, so counting stays valid even if it runs after
        // the device is gone.
        return openInBrowser(address, nullptr, [failures] { ++*failures; });
      }) {}

void AppDevice::record(std::string_view category, std::string_view text) {
  journal_.record(category, text);
}

void AppDevice::vibrate() {
  ++vibrations_;
  record("device", "vibrate");
  if (vibrator_) vibrator_();
}

void AppDevice::setKeepAwake(bool keepAwake) {
  // Only a change is recorded; repeating the current value adds no line.
  if (keepAwake != keepAwake_) record("device", keepAwake ? "keep awake" : "may sleep");
  keepAwake_ = keepAwake;
}

void AppDevice::openUrl(std::string_view address) {
  if (!isWebAddress(address)) {
    record("device", "refused to open \"" + std::string(address) + "\": not an http(s) address");
    ++*openFailures_;
    return;
  }
  record("device", "open " + std::string(address));
  if (opener_ && !opener_(address)) {
    record("device", "could not open " + std::string(address));
    ++*openFailures_;
  }
}

void AppDevice::quit() {
  if (!quitter_) quit_ = true;
  record("device", "quit");
  if (quitter_) quitter_();
}

int AppDevice::randomInt(int low, int high) {
  // The distribution requires low <= high and includes both ends: (5, 2) draws from 2 to 5.
  if (high < low) std::swap(low, high);
  return std::uniform_int_distribution<int>(low, high)(random_);
}

void AppDevice::log(std::string_view line) {
  record("log", line);
}

} // namespace engine
