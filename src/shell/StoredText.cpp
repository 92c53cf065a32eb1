/*
 * Cuts stored text to a length counted in UTF-8 characters, not bytes.
 */
#include "shell/StoredText.h"

std::string firstCharacters(std::string_view text, std::size_t characters) {
  // With a limit of 2, the bytes 61 C3 A9 62 are cut at index 3, where the third character starts.
  std::size_t seen = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Every byte but a continuation byte (10xxxxxx) starts a character.
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 && seen++ == characters)
      return std::string(text.substr(0, i));
  }
  return std::string(text);
}

std::string storedText(const PrefStore& prefs, std::string_view key, std::size_t characters) {
  return firstCharacters(prefs.getString(key), characters);
}
