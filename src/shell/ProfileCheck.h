#pragma once
// The first-run gate: keeps the profile panel on screen until the player accepts it, and
// skips it once the showroom has been opened ("permission" 2). Either way the loading panel
// then replaces it. Put it on an object that stays active: the routines belong to it.

#include "platform/Behaviour.h"

class ProfileCheck : public Behaviour {
public:
  Ref<SceneObject> profilePanal;
  Ref<SceneObject> load;

  void start() override;
  // The profile panel's accept button. It stores nothing: "permission" is the showroom's.
  void acceptpermission();
  TimedRoutine MainMenu01();
  TimedRoutine MainMenu();
  void describe(Fields& f) override;
};
