/*
 * Looks texts up by their English wording and gives the English back wherever the catalogue has
 * nothing. show picks the language and has load read its file; choose goes through show and then
 * tells the keeper, and setFolder reads again for the language already shown. Texts with numbers
 * are put together in filled_, which the next such call overwrites.
 */
#include "engine/Translator.h"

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
  if (show(code) && keeper_) keeper_(current());
}

namespace {
bool isDigit(char c) {
  return c >= '0' && c <= '9';
}
} // namespace

std::string_view Translator::translate(std::string_view english) const {
  if (!catalogue_.size()) return english;
  if (catalogue_.has(english)) return catalogue_.translate(english);
  // The numbers ("140", "-3", "2.5") as "{}", kept to go back in.
  std::string key;
  std::vector<std::string_view> numbers;
  for (std::size_t i = 0; i < english.size();) {
    if (!isDigit(english[i])) {
      key += english[i++];
      continue;
    }
    std::size_t j = i;
    // A dot belongs to the number only with a digit after it: "2.5 km." gives the key "{} km.". A
    // minus sign stays in the key.
    while (j < english.size() &&
           (isDigit(english[j]) ||
            (english[j] == '.' && j + 1 < english.size() && isDigit(english[j + 1]))))
      ++j;
    numbers.push_back(english.substr(i, j - i));
    key += "{}";
    i = j;
  }
  if (numbers.empty() || !catalogue_.has(key)) return english;
  const std::string_view pattern = catalogue_.translate(key);
  filled_.clear();
  std::size_t next = 0;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    // Numbers go in by order alone; a "{}" beyond the last number is copied as it stands.
    if (pattern.compare(i, 2, "{}") == 0 && next < numbers.size()) {
      filled_ += numbers[next++];
      ++i;
    } else {
      filled_ += pattern[i];
    }
  }
  return filled_;
}

void Translator::setFolder(std::filesystem::path folder) {
  folder_ = std::move(folder);
  load();
}

void Translator::load() {
  // Emptied first, so English, no folder or a failed read leaves nothing of the language before.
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
