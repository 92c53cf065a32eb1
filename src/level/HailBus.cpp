/*
 * Turns the trigger's enter and leave events into two animator flags kept opposite each other.
 */
#include "level/HailBus.h"

void HailBus::triggerEntered(SceneObject& other) {
  if (other.tag() == "Player") wave(true);
}

void HailBus::triggerLeft(SceneObject& other) {
  if (other.tag() == "Player") wave(false);
}

void HailBus::wave(bool on) {
  passenger->setBool("wave", on);
  passenger->setBool("idle", !on);
}
