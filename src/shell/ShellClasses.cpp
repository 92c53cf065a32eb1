/*
 * Ties each shell behaviour class to a text name, and four static values to a class name and a
 * member name.
 */
#include "shell/ShellClasses.h"

#include "shell/Activation.h"
#include "shell/LanguageChoice.h"
#include "shell/LevelSelection.h"
#include "shell/Loading.h"
#include "shell/Main.h"
#include "shell/Profil.h"
#include "shell/ProfileCheck.h"
#include "shell/QualityChoice.h"
#include "shell/SCLIDERVALUETEXT.h"
#include "shell/Saplash.h"
#include "shell/TrafficChoice.h"
#include "shell/move.h"
#include "shell/snapToElem.h"

void registerShellClasses(Registry& registry) {
  // The compiler does not check the string against the type, so renaming a class leaves its
  // registered name as it was until the string is edited too.
  registry.add<Saplash>("Saplash");
  registry.add<ProfileCheck>("ProfileCheck");
  registry.add<Loading>("Loading");
  registry.add<move>("move");
  registry.add<Main>("Main");
  registry.add<LevelSelection>("LevelSelection");
  registry.add<Profil>("Profil");
  registry.add<SCLIDERVALUETEXT>("SCLIDERVALUETEXT");
  registry.add<snapToElem>("snapToElem");
  registry.add<Activation>("Activation");
  registry.add<LanguageChoice>("LanguageChoice");
  registry.add<QualityChoice>("QualityChoice");
  registry.add<TrafficChoice>("TrafficChoice");
  // Profil::describe leaves its three indexes out: they belong to the class, not to one object, so
  // they are registered here. Another such static needs its own line.
  registry.addStatic("LevelSelection", "levelNO", LevelSelection::levelNO);
  registry.addStatic("Profil", "ProfileIndex", Profil::ProfileIndex);
  registry.addStatic("Profil", "DRIVERINDEX", Profil::DRIVERINDEX);
  registry.addStatic("Profil", "flagindex", Profil::flagindex);
}
