#include "shell/ShellClasses.h"

#include "shell/LevelSelection.h"

void registerShellClasses(Registry& registry) {
  registry.addStatic("LevelSelection", "levelNO", LevelSelection::levelNO);
}
