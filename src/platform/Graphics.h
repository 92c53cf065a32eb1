#pragma once
// The graphics quality the game is drawn at, chosen in the settings: "low" (soft patches under
// vehicles for shadows, nothing costly), "default" (the sun's shadows) or "high" (the same,
// sharper and farther).

#include <string>
#include <string_view>
#include <vector>

class Graphics {
public:
  virtual ~Graphics() = default;
  // The qualities in the settings screen's order: "low", "default", "high".
  virtual std::vector<std::string> qualities() const = 0;
  // The quality drawn now.
  virtual std::string quality() const = 0;
  // Draws at that quality from the next frame on and keeps the choice for the next start; an
  // unknown name is logged and changes nothing.
  virtual void chooseQuality(std::string_view name) = 0;
};
