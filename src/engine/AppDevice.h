#pragma once
// The device services for desktop and headless runs: what happens is recorded in the event
// log ("device: vibrate"), random integers come from a seeded generator.

#include "engine/Backends.h"
#include "engine/Journal.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>

namespace engine {

class AppDevice final : public DeviceBackend {
public:
  AppDevice(const Journal& journal, std::uint64_t seed);

  void vibrate() override;
  void setKeepAwake(bool keepAwake) override;
  bool keepAwake() const override { return keepAwake_; }
  void openUrl(std::string_view address) override;
  bool takeOpenFailure() override { return openFailures_->exchange(0) > 0; }
  void quit() override;
  glm::ivec2 screenSize() const override { return screen_; }
  int randomInt(int low, int high) override;
  void log(std::string_view line) override;

  void setScreenSize(glm::ivec2 size) noexcept { screen_ = size; }
  void resizeScreen(glm::ivec2 size) override {
    if (resizer_)
      resizer_(size);
    else
      screen_ = size;
  }
  // What resizing the screen does where a window holds it (the window takes the new size and
  // the screen size follows its drawable size).
  void setResizer(std::function<void(glm::ivec2)> resizer) { resizer_ = std::move(resizer); }
  bool quitRequested() const override { return quit_; }
  // Where addresses go; the default starts the desktop's opener. Tests and headless runs
  // replace it so nothing is opened.
  void setOpener(std::function<bool(std::string_view)> opener) override {
    opener_ = std::move(opener);
  }
  // What a vibration does besides being recorded (a windowed run rumbles the gamepads).
  void setVibrator(std::function<void()> vibrator) { vibrator_ = std::move(vibrator); }
  // What quitting does where an app cannot end itself (the browser returns to the menu);
  // without one, quit ends the run after the frame.
  void setQuitter(std::function<void()> quitter) { quitter_ = std::move(quitter); }
  std::uint64_t vibrations() const noexcept { return vibrations_; }

private:
  void record(std::string_view category, std::string_view text);

  const Journal& journal_;
  std::mt19937_64 random_;
  glm::ivec2 screen_{1280, 720};
  bool keepAwake_ = false;
  bool quit_ = false;
  std::uint64_t vibrations_ = 0;
  // Shared with the threads that wait for the desktop's opener to finish (made before
  // the opener, which holds it).
  std::shared_ptr<std::atomic<int>> openFailures_ = std::make_shared<std::atomic<int>>(0);
  std::function<bool(std::string_view)> opener_;
  std::function<void()> vibrator_;
  std::function<void(glm::ivec2)> resizer_;
  std::function<void()> quitter_;
};

} // namespace engine
