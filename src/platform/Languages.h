#pragma once
// The language the game's texts are shown in. Scene data and game code keep the English
// texts; the engine shows each in the chosen language as it draws it.

#include <string>
#include <string_view>
#include <vector>

class Languages {
public:
  virtual ~Languages() = default;
  // The languages the game can be shown in, by code ("en", "ur", "hi", "pt_BR", "tr", "id").
  virtual std::vector<std::string> available() const = 0;
  // The code of the language shown now.
  virtual std::string current() const = 0;
  // Shows every text in that language from the next frame on and keeps the choice for the
  // next start; an unknown code is logged and changes nothing.
  virtual void choose(std::string_view code) = 0;
};
