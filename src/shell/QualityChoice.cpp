/*
 * Turns a button's number into a quality name and hands it to graphics, which holds the choice;
 * showMark reads it back, at start and after each choice.
 */
#include "shell/QualityChoice.h"

#include "platform/Graphics.h"

void QualityChoice::start() {
  showMark();
}

void QualityChoice::choose(int quality) {
  const auto names = graphics().qualities();
  // With three names, 0 to 2 pass; -1 and 3 are logged and change neither quality nor marks.
  if (quality < 0 || static_cast<std::size_t>(quality) >= names.size()) {
    device().log("QualityChoice: no quality " + std::to_string(quality));
    return;
  }
  graphics().chooseQuality(names[static_cast<std::size_t>(quality)]);
  showMark();
}

void QualityChoice::showMark() {
  const auto names = graphics().qualities();
  const std::string drawn = graphics().quality();
  for (std::size_t k = 0; k < marks.size(); ++k) {
    if (!marks[k]) continue;
    if (k < names.size() && names[k] == drawn)
      show(marks[k]);
    else
      hide(marks[k]);
  }
}

void QualityChoice::describe(Fields& f) {
  f("marks", marks);
  f.op("choose", &QualityChoice::choose);
}
