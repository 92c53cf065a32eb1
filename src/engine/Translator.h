#pragma once
// The language the game is shown in, and its catalogue: the user interface asks it for each
// text as it draws it. Catalogues are read from a folder (assets/locale/CODE.po) when their
// language is chosen; a language whose catalogue cannot be read shows English, and says why
// each time it is chosen.

#include "engine/Catalogue.h"
#include "engine/Language.h"

#include "platform/Languages.h"

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

// An English text the code keeps and has drawn translated later, marked for the template
// extractor (tools/i18n/extract.py lists it); the text itself.
constexpr const char* translatable(const char* english) noexcept {
  return english;
}

class Translator final : public Languages {
public:
  // Problems (a catalogue that cannot be read, an unknown code) go to warn.
  explicit Translator(std::function<void(const std::string&)> warn = {});

  std::vector<std::string> available() const override;
  std::string current() const override { return std::string(language_->code); }
  // Shows the language and hands the choice to the keeper (settings.json).
  void choose(std::string_view code) override;

  // Shows the language without keeping it (the start's language, --language, scripts).
  // False, with a warning, for a code that is not one of ours.
  bool show(std::string_view code);
  // Where the catalogues are; the language shown now is read again from there.
  void setFolder(std::filesystem::path folder);
  // Keeps a language the player chose (written to the settings file).
  void setKeeper(std::function<void(const std::string&)> keeper) { keeper_ = std::move(keeper); }

  // The text in the language shown; the English when the catalogue has none. A text with
  // numbers in it that the catalogue lacks is looked up with each number as "{}"
  // ("distance:140meters" as "distance:{}meters") and its numbers put in the translation's
  // "{}" in turn. The view holds until the next call.
  std::string_view translate(std::string_view english) const;
  const Language& language() const noexcept { return *language_; }
  const Catalogue& catalogue() const noexcept { return catalogue_; }

private:
  void load();

  std::function<void(const std::string&)> warn_;
  std::function<void(const std::string&)> keeper_;
  std::filesystem::path folder_;
  const Language* language_;
  Catalogue catalogue_;
  // Numbered texts as last filled in, kept for the views translate hands out.
  mutable std::string filled_;
};

} // namespace engine
