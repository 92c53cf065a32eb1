/*
 * Turns a button's number into a density name for the road traffic, which holds the choice; the
 * marks are set from what it reports back.
 */
#include "shell/TrafficChoice.h"

#include "platform/RoadTraffic.h"

void TrafficChoice::start() {
  showMark();
}

void TrafficChoice::choose(int density) {
  const auto names = roadTraffic().densities();
  // An index outside the list is logged and leaves the running density as it is.
  if (density < 0 || static_cast<std::size_t>(density) >= names.size()) {
    device().log("TrafficChoice: no density " + std::to_string(density));
    return;
  }
  roadTraffic().chooseDensity(names[static_cast<std::size_t>(density)]);
  showMark();
}

void TrafficChoice::showMark() {
  const auto names = roadTraffic().densities();
  const std::string run = roadTraffic().density();
  // Runs over the marks, not the names: a mark with no density is hidden, and a density with no
  // mark is passed over.
  for (std::size_t k = 0; k < marks.size(); ++k) {
    if (!marks[k]) continue;
    if (k < names.size() && names[k] == run)
      show(marks[k]);
    else
      hide(marks[k]);
  }
}

void TrafficChoice::describe(Fields& f) {
  f("marks", marks);
  f.op("choose", &TrafficChoice::choose);
}
