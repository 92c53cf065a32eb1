#pragma once
// One language's texts, keyed by their English text: read from a gettext catalogue (.po file).
// The reader takes what the game's catalogues hold: msgid / msgstr pairs, strings continued on
// the lines below ("..."), C escapes, comments; the header (the empty msgid) is skipped, and so
// are entries marked fuzzy, entries not yet translated (an empty msgstr) and plural forms.

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Catalogue {
public:
  // The catalogue in text; what cannot be read goes to problems ("name:line: why").
  static Catalogue parse(std::string_view text, const std::string& name,
                         std::vector<std::string>& problems);
  // The file; nullopt, with the reason in problems, when it cannot be read.
  static std::optional<Catalogue> read(const std::filesystem::path& file,
                                       std::vector<std::string>& problems);

  // The translation of an English text; the English itself when there is none.
  std::string_view translate(std::string_view english) const;
  // Whether the catalogue holds a translation of the text.
  bool has(std::string_view english) const { return texts_.count(english) > 0; }
  std::size_t size() const noexcept { return texts_.size(); }
  const std::map<std::string, std::string, std::less<>>& texts() const noexcept { return texts_; }

private:
  std::map<std::string, std::string, std::less<>> texts_;
};

} // namespace engine
