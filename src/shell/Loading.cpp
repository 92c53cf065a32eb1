#include "shell/Loading.h"
#include "platform/AdService.h"
#include "platform/SceneLoader.h"

void Loading::start() {
  // Requested, not awaited: the wait starts at once whether or not an advert shows.
  ads().showInterstitial();
  ads().showBottomLeftBanner();
  startRoutine(seen());
}

TimedRoutine Loading::seen() {
  co_await seconds(6);
  scenes().load(scenename);
}

void Loading::describe(Fields& f) {
  f("scenename", scenename);
  f.op("seen", &Loading::seen);
}
