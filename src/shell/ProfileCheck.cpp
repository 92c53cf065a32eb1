/*
 * Moves the player from the profile panel to the loading panel through one of two timed routines,
 * picked at start by the stored permission or later by the accept operation.
 */
#include "shell/ProfileCheck.h"

#include "platform/PrefStore.h"
#include "shell/PrefKeys.h"

void ProfileCheck::start() {
  clock().setTimeScale(1);
  if (prefs().getInt(prefkeys::permission) == 2) {
    hide(profilePanal);
    startRoutine(MainMenu01());
  }
  // Any other value: the panel stays as the scene shows it until acceptpermission.
}

void ProfileCheck::acceptpermission() {
  startRoutine(MainMenu());
}

TimedRoutine ProfileCheck::MainMenu01() {
  co_await seconds(0);
  show(load);
  hide(profilePanal);
}

TimedRoutine ProfileCheck::MainMenu() {
  // The profile panel stays up through this wait, as it is hidden only after the loading panel
  // shows.
  co_await seconds(2);
  show(load);
  hide(profilePanal);
}

void ProfileCheck::describe(Fields& f) {
  f("profilePanal", profilePanal)("load", load);
  f.op("acceptpermission", &ProfileCheck::acceptpermission)
      .op("MainMenu01", &ProfileCheck::MainMenu01)
      .op("MainMenu", &ProfileCheck::MainMenu);
}
