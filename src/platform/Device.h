#pragma once
// Services of the device the game runs on.

#include <glm/vec2.hpp>

#include <string_view>

class Device {
public:
  virtual ~Device() = default;
  virtual void vibrate() = 0;
  // Keeps the screen from sleeping; lives across scene loads.
  virtual void setKeepAwake(bool keepAwake) = 0;
  virtual bool keepAwake() const = 0;
  // Opens an http or https address in the browser; anything else is refused and logged.
  virtual void openUrl(std::string_view address) = 0;
  // True once for each time since the last call that an address could not be opened: no
  // browser to open it, or one that would not start (learnt a moment after openUrl).
  virtual bool takeOpenFailure() = 0;
  // Asks the app to quit at the end of the frame.
  virtual void quit() = 0;
  virtual glm::ivec2 screenSize() const = 0;
  // A uniform random integer between low and high, both included (seeded per run).
  virtual int randomInt(int low, int high) = 0;
  // A line for the debug log; it carries no behaviour.
  virtual void log(std::string_view line) = 0;
};
