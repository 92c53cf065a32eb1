/*
 * Adds a frame's share of the spin: speed 0.5 over 0.02 seconds turns 3.6 degrees.
 */
#include "level/zROTATION.h"

void zROTATION::tick() {
  const float degrees = speed * 360.0f * deltaTime();
  SceneObject& self = object();
  // Normalizing keeps rounding errors from building up.
  self.setLocalRotation(
      glm::normalize(self.localRotation() * glm::angleAxis(glm::radians(degrees), Vec3(0, 0, 1))));
}
