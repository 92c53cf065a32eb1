#pragma once
// The standard command families of scenario scripts, added by every ScriptRunner:
//   input   press, hold, release, call, click, pointer down|move|up, key down|up
//   prefs   set pref, expect pref
//   expects expect active|inactive|text|field|interactable|pressable|sprite|position|rect|
//           volume|anim|playing|fill|scene|log
//   dumps   dump tree, dump prefs
// (wait and frames belong to the runner itself.) The physics, camera and vehicle families
// are added by the app beside them.

namespace app {

class ScriptRunner;

void addInputCommands(ScriptRunner& runner);
void addPrefCommands(ScriptRunner& runner);
void addExpectCommands(ScriptRunner& runner);
void addDumpCommands(ScriptRunner& runner);

} // namespace app
