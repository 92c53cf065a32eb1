#include "shell/snapToElem.h"
#include "platform/PrefStore.h"
#include "platform/SnapList.h"

#include <string>

void snapToElem::onEnable() {
  startRoutine(scroll());
}

SnapList& snapToElem::list() const {
  SnapList* found = object().get<SnapList>();
  if (!found) throw MissingReference(object().path() + " snap list", "no SnapList");
  return *found;
}

TimedRoutine snapToElem::scroll() {
  co_await seconds(0.1);
  list().goToPanel(4);
  co_await seconds(0.1);
  list().goToPanel(9);
  co_await seconds(0.5);
  const int stored = prefs().getInt(prefName);
  if (stored < 0) {
    // Only a damaged store holds a negative picture index; show the first picture.
    log("warning: stored " + prefName + " " + std::to_string(stored) +
        " is outside the list; showing panel 0");
    list().goToPanel(0);
  } else if (stored < content->childCount()) {
    list().goToPanel(prefs().getInt(prefName));
  }
  // A stored panel the list does not have leaves it at panel 9.
}

void snapToElem::describe(Fields& f) {
  f("content", content)("prefName", prefName);
  f.op("scroll", &snapToElem::scroll);
}
