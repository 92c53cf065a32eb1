/*
 * Turns three stored unlock counters into the look of three level lists, then carries a chosen
 * level into its mode's scene. Starting restores normal game speed and runs refresh once for each
 * list. Choosing a level stores its index in the static levelNO and starts a routine made by
 * loadMode, which shows LOAD, waits five seconds and loads the scene.
 */
#include "shell/LevelSelection.h"

#include "platform/AdService.h"
#include "platform/PrefStore.h"
#include "platform/SceneLoader.h"
#include "platform/Widgets.h"
#include "shell/PrefKeys.h"

#include <string>

namespace {
Button& buttonOf(List<Ref<SceneObject>>& buttons, int k) {
  SceneObject& object = *buttons[k];
  Button* button = object.get<Button>();
  if (!button) throw MissingReference(object.path() + " button", "no Button");
  return *button;
}
} // namespace

void LevelSelection::start() {
  // The wait in loadMode counts scaled game time, so a time scale left at 0 would keep it from
  // ending.
  clock().setTimeScale(1);
  log(std::to_string(prefs().getInt(prefkeys::unlockedLevels)));
  levelmode1();
  mode2level();
  mode3level();
}

void LevelSelection::levelmode1() {
  refresh(prefkeys::unlockedLevels, levelbutton);
}

void LevelSelection::mode2level() {
  refresh(prefkeys::unlockedLevelsMod2, levelbtnmode2);
}

void LevelSelection::mode3level() {
  refresh(prefkeys::unlockedLevelsMod3, levelbtnmode3);
}

// With counter c: buttons below c completed, button c the current one, the rest locked.
void LevelSelection::refresh(std::string_view counterKey, List<Ref<SceneObject>>& buttons) {
  // With 4 buttons and counter 2, the first pass opens buttons 0 to 2 as current and locks 3; the
  // second then turns 0 and 1 into completed, leaving 2 current.
  const int n = buttons.count();
  int counter = 0;
  for (int k = 0; k < n; ++k) {
    counter = prefs().getInt(counterKey);
    if (counter < k) {
      buttonOf(buttons, k).setInteractable(false);
      show(buttons[k]->child(0));
    } else {
      buttonOf(buttons, k).setInteractable(true);
      hide(buttons[k]->child(0));
      show(buttons[k]->child(1));
    }
  }
  // At 0, button 0 stays the current one; an empty list never reads the counter and also leaves
  // here.
  if (counter < 1) return;
  // A counter above the number of buttons stops at the last one.
  for (int k = 0; k < n && k < prefs().getInt(counterKey); ++k) {
    buttonOf(buttons, k).setInteractable(true);
    hide(buttons[k]->child(0));
    hide(buttons[k]->child(1));
    show(buttons[k]->child(2));
  }
}

void LevelSelection::SelectLevel(int Level) {
  levelNO = Level;
  startRoutine(LOADLL());
}

void LevelSelection::selectlevelss(int levels) {
  levelNO = levels;
  startRoutine(Loading());
}

void LevelSelection::selectlevelssss(int Levelssss) {
  levelNO = Levelssss;
  startRoutine(Loadingggg());
}

// Not a coroutine itself: it hands on loadMode's routine, which runs nothing until it is started.
TimedRoutine LevelSelection::LOADLL() {
  return loadMode("Gameplay");
}

TimedRoutine LevelSelection::Loading() {
  return loadMode("Traffic rule");
}

TimedRoutine LevelSelection::Loadingggg() {
  return loadMode("offroadmode");
}

// The mode scene reads levelNO when it starts, so a second choice during the wait wins.
TimedRoutine LevelSelection::loadMode(std::string_view sceneName) {
  // sceneName is a view used again after the wait, so callers must pass text that outlives it,
  // such as a literal.
  ads().showInterstitial();
  ads().showBottomLeftBanner();
  show(LOAD);
  co_await seconds(5);
  scenes().load(sceneName);
}

void LevelSelection::bck() {
  hide(level);
  show(mood);
}

void LevelSelection::describe(Fields& f) {
  f("levelbutton", levelbutton)("levelbtnmode2", levelbtnmode2)("levelbtnmode3", levelbtnmode3)(
      "mood", mood)("level", level)("LOAD", LOAD);
  f.op("levelmode1", &LevelSelection::levelmode1)
      .op("mode2level", &LevelSelection::mode2level)
      .op("mode3level", &LevelSelection::mode3level)
      .op("SelectLevel", &LevelSelection::SelectLevel)
      .op("selectlevelss", &LevelSelection::selectlevelss)
      .op("selectlevelssss", &LevelSelection::selectlevelssss)
      .op("LOADLL", &LevelSelection::LOADLL)
      .op("Loading", &LevelSelection::Loading)
      .op("Loadingggg", &LevelSelection::Loadingggg)
      .op("bck", &LevelSelection::bck);
}
