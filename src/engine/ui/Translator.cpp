/*
 * Switches the language shown and keeps the catalogue in step with it. show and setFolder both end
 * in load, so they may be called in either order.
 */
#include "engine/ui/Translator.h"

namespace engine {

Translator::Translator(std::function<void(const std::string&)> warn)
    : warn_(std::move(warn)), language_(&english()) {}

std::vector<std::string> Translator::available() const {
  std::vector<std::string> codes;
  for (const Language& l : languages())
    codes.emplace_back(l.code);
  return codes;
}

bool Translator::show(std::string_view code) {
  const Language* language = languageOf(code);
  if (!language) {
    if (warn_) warn_("no language \"" + std::string(code) + "\"");
    return false;
  }
  language_ = language;
  load();
  return true;
}

void Translator::choose(std::string_view code) {
  // The keeper hears of a code only once show has taken it; show alone never tells it.
  if (show(code) && keeper_) keeper_(current());
}

void Translator::setFolder(std::filesystem::path folder) {
  folder_ = std::move(folder);
  load();
}

void Translator::load() {
  // Emptied first, so nothing of the previous language stays when the new one is English, no
  // folder is set or the read fails.
  catalogue_ = Catalogue{};
  if (language_ == &english() || folder_.empty()) return;
  std::vector<std::string> problems;
  auto read = Catalogue::read(folder_ / (std::string(language_->code) + ".po"), problems);
  if (read) catalogue_ = std::move(*read);
  // A broken entry shows in English; the rest of the catalogue is shown all the same.
  if (warn_)
    for (const std::string& p : problems)
      warn_(p);
}

} // namespace engine
