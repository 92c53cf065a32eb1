/*
 * Turns a button's index into a language code, and shows the mark whose index matches the current
 * language, at start and after each valid choice.
 */
#include "shell/LanguageChoice.h"

#include "platform/Languages.h"

void LanguageChoice::start() {
  showMark();
}

void LanguageChoice::choose(int language) {
  const auto codes = languages().available();
  if (language < 0 || static_cast<std::size_t>(language) >= codes.size()) {
    device().log("LanguageChoice: no language " + std::to_string(language));
    return;
  }
  languages().choose(codes[static_cast<std::size_t>(language)]);
  showMark();
}

void LanguageChoice::showMark() {
  const auto codes = languages().available();
  const std::string shown = languages().current();
  for (std::size_t k = 0; k < marks.size(); ++k) {
    // An unset mark is skipped but keeps its place, so later marks still line up with their codes.
    if (!marks[k]) continue;
    if (k < codes.size() && codes[k] == shown)
      show(marks[k]);
    else
      hide(marks[k]);
  }
}

void LanguageChoice::describe(Fields& f) {
  f("marks", marks);
  f.op("choose", &LanguageChoice::choose);
}
