#pragma once
// Level selection: fills the three modes' level lists from their unlock counters and starts
// the chosen level. levelNO lives for one run of the app and carries the choice into the
// mode scene.
//
// Each level button carries a Button and at least three children: 0 the lock, 1 the current
// playable level, 2 completed. Children 1 and 2 come from the scene inactive.

#include "platform/Behaviour.h"

#include <string_view>

class LevelSelection : public Behaviour {
public:
  // Zero-based index of the level to play in the mode scene being loaded.
  static inline int levelNO = 0;
  List<Ref<SceneObject>> levelbutton;   // route mode, in level order
  List<Ref<SceneObject>> levelbtnmode2; // traffic-rule mode
  List<Ref<SceneObject>> levelbtnmode3; // offroad mode
  Ref<SceneObject> mood;                // the mode selection panel
  Ref<SceneObject> level;               // the level panel that bck closes
  Ref<SceneObject> LOAD;                // shown during the wait before a mode scene loads

  void start() override;
  void levelmode1();
  void mode2level();
  void mode3level();
  void SelectLevel(int Level);
  void selectlevelss(int levels);
  void selectlevelssss(int Levelssss);
  TimedRoutine LOADLL();
  TimedRoutine Loading();
  TimedRoutine Loadingggg();
  void bck();
  void describe(Fields& f) override;

private:
  void refresh(std::string_view counterKey, List<Ref<SceneObject>>& buttons);
  TimedRoutine loadMode(std::string_view sceneName);
};
