#pragma once
// The player's settings file, settings.json in the data folder (JSON, comments allowed):
//
//   {
//     "uiScale": 1.25,            // the user interface larger (0.5 to 2; text never gets
//                                 // smaller than it can be read)
//     "renderScale": 0.75,        // the 3D scene's pixels per screen pixel along each side
//                                 // (0.25 to 1; left out, the game chooses: 1 on a screen of
//                                 // up to 1.3 million pixels, fewer beyond); the user
//                                 // interface is always drawn at the screen's resolution
//     "pointerSpeed": 0.1,        // "Mouse X" per pixel of horizontal pointer motion
//     "rumble": true,             // the pad rumbles where the phone would vibrate
//     "keys": {"throttle": ["Up", "W"], "horn": ["H", "Return"]},
//     "pad": {"horn": ["b", "leftstick"], "gear": ["x"]},
//     "padSteering": "leftx",     // the stick that steers, or "none"
//     "language": "hi",           // the language chosen in the settings screen ("en", "ur",
//                                 // "hi", "pt_BR", "tr", "id"); left out, the system's
//                                 // locale decides at a player's start
//     "traffic": "light",         // road traffic: "off", "light" or "normal"
//     "quality": "low"            // graphics: "low" (blob shadows), "default" or "high"
//                                 // (shadows from a shadow map, GraphicsQuality.h)
//   }
//
// Every entry may be left out; a list given replaces that action's defaults (an empty list
// unbinds it). The actions are the driving inputs ("throttle", "brake", "left", "right",
// "handbrake", "horn", "indicator-left", "indicator-right", "hazard", "gear", "camera") and
// "back". A file that is not there is no fault; anything wrong in it is reported, with its
// place, and that entry keeps its default.

#include "engine/input/InputBindings.h"
#include "engine/render/GraphicsQuality.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct PlayerSettings {
  InputBindings bindings = InputBindings::defaults();
  float uiScale = 1.0f;
  std::optional<float> renderScale; // none: chosen by the screen's size
  float pointerSpeed = 0.1f;
  bool rumble = true;
  std::optional<std::string> language; // none: the system's (LanguageSetting.h)
  std::string traffic = "normal";      // road traffic: "off", "light" or "normal"
  GraphicsQuality quality = GraphicsQuality::Default;
};

inline constexpr const char* kSettingsFileName = "settings.json";

PlayerSettings readPlayerSettings(const std::filesystem::path& file,
                                  std::vector<std::string>& warnings);
// The same from text; `name` heads the warnings.
PlayerSettings parsePlayerSettings(const std::string& text, const std::string& name,
                                   std::vector<std::string>& warnings);

} // namespace engine
