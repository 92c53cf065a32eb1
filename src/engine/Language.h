#pragma once
// The languages the game is shown in: their codes (the catalogues' file names), names in their
// own scripts, direction, and the language a system locale asks for.

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace engine {

struct Language {
  std::string_view code; // "hi": assets/locale/hi.po ("en" has no catalogue)
  std::string_view name; // in its own script: "हिन्दी"
  bool rightToLeft = false;
};

// English first, then the players' languages.
std::span<const Language> languages();
const Language* languageOf(std::string_view code);
inline const Language& english() {
  return languages().front();
}

// The language a locale name asks for ("hi_IN.UTF-8" → hi, "pt_BR" → pt_BR, "ur_PK" → ur, a
// browser's "tr-TR" → tr); nullopt for English and for every language the game lacks
// (Portugal's Portuguese among them, "pt_PT": its spelling and words differ from Brazil's;
// a plain "pt" takes Brazil's).
std::optional<std::string> languageOfLocale(std::string_view locale);

// The system's language: the first of LC_ALL, LC_MESSAGES and LANG that is set, as gettext
// reads them; English when that is none of ours. `getenv` is std::getenv but in tests. In the
// browser emscripten sets LANG from the browser's first language ("pt-BR" → "pt_BR.UTF-8").
std::string systemLanguage(const std::function<const char*(const char*)>& getenv);

} // namespace engine
