#include "engine/render/GraphicsQuality.h"

namespace engine {

ShadowSettings shadowSettingsOf(GraphicsQuality quality) {
  switch (quality) {
  case GraphicsQuality::Low:
    return {0, 0, 0.0f};
  case GraphicsQuality::Default:
    // No shadow map yet: on the software rasteriser that the frame aims are measured on, even
    // a 1,024-texel map read once a pixel takes route level 1's two-core frame from 21-31 ms to
    // 37-45 ms at 1280 x 720. Drawing the casters is 2-3 ms of it; the rest is every solid
    // pixel shaded by the shadow variant (its map read and its extra interpolated values).
    return {0, 0, 0.0f};
  case GraphicsQuality::High:
    return {2048, 9, 80.0f};
  }
  return {};
}

std::optional<GraphicsQuality> graphicsQualityNamed(std::string_view name) {
  if (name == "low") return GraphicsQuality::Low;
  if (name == "default") return GraphicsQuality::Default;
  if (name == "high") return GraphicsQuality::High;
  return std::nullopt;
}

const char* nameOf(GraphicsQuality quality) {
  switch (quality) {
  case GraphicsQuality::Low:
    return "low";
  case GraphicsQuality::Default:
    return "default";
  case GraphicsQuality::High:
    return "high";
  }
  return "default";
}

} // namespace engine
