#pragma once
// The view a frame is drawn from: a camera object's place and look, and its projection.

#include "platform/Math.h"

class SceneObject;

namespace engine {

struct ViewSetup {
  glm::mat4 view{1.0f};
  glm::mat4 projection{1.0f};
  Vec3 eye{0.0f};
  float farPlane = 1000.0f;
};

// The near plane of every view, metres.
inline constexpr float kNearPlane = 0.1f;

// The view of a camera object (it looks along its +z with +y up) for a screen of that aspect.
ViewSetup viewOf(const SceneObject& camera, float fieldOfView, float aspect, float farPlane);

} // namespace engine
