#include "engine/Language.h"

#include <array>
#include <cctype>
#include <cstdlib>

namespace engine {

namespace {
constexpr std::array<Language, 6> kLanguages{{
    {"en", "English", false},
    {"ur", "\u0627\u0631\u062f\u0648", true},
    {"hi", "\u0939\u093f\u0928\u094d\u0926\u0940", false},
    {"pt_BR", "Portugu\u00eas", false},
    {"tr", "T\u00fcrk\u00e7e", false},
    {"id", "Bahasa Indonesia", false},
}};
} // namespace

std::span<const Language> languages() {
  return kLanguages;
}

const Language* languageOf(std::string_view code) {
  for (const Language& l : kLanguages)
    if (l.code == code) return &l;
  return nullptr;
}

std::optional<std::string> languageOfLocale(std::string_view locale) {
  // "ll_CC.codeset@modifier", or a browser's "ll-CC".
  locale = locale.substr(0, locale.find_first_of(".@"));
  std::string lang, country;
  std::size_t i = 0;
  for (; i < locale.size() && std::isalpha(static_cast<unsigned char>(locale[i])); ++i)
    lang += static_cast<char>(std::tolower(static_cast<unsigned char>(locale[i])));
  if (i < locale.size() && (locale[i] == '_' || locale[i] == '-'))
    for (++i; i < locale.size() && std::isalpha(static_cast<unsigned char>(locale[i])); ++i)
      country += static_cast<char>(std::toupper(static_cast<unsigned char>(locale[i])));
  if (lang == "pt") {
    // Brazil's, and a plain "pt" (most of its speakers are Brazilian).
    if (country.empty() || country == "BR") return "pt_BR";
    return std::nullopt;
  }
  if (lang == "in") lang = "id"; // the older code of Indonesian, still given by some systems
  if (lang == "en" || !languageOf(lang)) return std::nullopt;
  return lang;
}

std::string systemLanguage(const std::function<const char*(const char*)>& getenv) {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = getenv(name);
    // The first that is set and not empty decides, as for gettext.
    if (value && *value) return languageOfLocale(value).value_or("en");
  }
  return "en";
}

} // namespace engine
