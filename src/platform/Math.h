#pragma once
// Positions, rotations and the few helpers behaviours need. Units: engine units (metres),
// rotations as unit quaternions, angles in degrees where the game talks about angles.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

using Vec3 = glm::vec3;
using Quat = glm::quat;

// The identity rotation.
inline Quat identityRotation() {
  return Quat(1.0f, 0.0f, 0.0f, 0.0f);
}

// Rotation from Euler angles in degrees (pitch about x, yaw about y, roll about z).
inline Quat rotationFromDegrees(Vec3 degrees) {
  return Quat(glm::radians(degrees));
}

inline float distance(Vec3 a, Vec3 b) {
  return glm::length(a - b);
}
