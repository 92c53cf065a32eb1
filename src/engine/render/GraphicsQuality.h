#pragma once
// The player's graphics quality ("quality" in settings.json, --quality, the settings screen):
// what the renderer spends on shadows. Low and default draw the soft blob shadows under
// vehicles and figures and nothing costly; high draws the sun's shadows from a shadow map (and
// no blobs, which would darken the same ground twice), 2048 texels square, nine filter taps,
// over the first 80 m of the view.

#include <optional>
#include <string_view>

namespace engine {

enum class GraphicsQuality { Low, Default, High };

// How the sun's shadows are drawn at a quality.
struct ShadowSettings {
  int mapSize = 0;    // texels along each side of the shadow map; 0: no map, blob shadows
  int taps = 0;       // filtered depth comparisons a pixel (1, 4 or 9)
  float reach = 0.0f; // metres of the view, from the eye, that the map covers
};

ShadowSettings shadowSettingsOf(GraphicsQuality quality);

// "low", "default", "high"; nothing for another name.
std::optional<GraphicsQuality> graphicsQualityNamed(std::string_view name);
const char* nameOf(GraphicsQuality quality);

} // namespace engine
