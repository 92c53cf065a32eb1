/*
 * Builds a frame's view from the camera's position and rotation, and its projection from bounded
 * lens values.
 */
#include "engine/render/ViewSetup.h"

#include "platform/SceneObject.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace engine {

ViewSetup viewOf(const SceneObject& camera, float fieldOfView, float aspect, float farPlane) {
  ViewSetup v;
  v.eye = camera.position();
  const Quat r = camera.rotation();
  v.view = glm::lookAt(v.eye, v.eye + r * Vec3(0, 0, 1), r * Vec3(0, 1, 0));
  v.farPlane = farPlane;
  // An aspect of 0, or a field of view of 0 degrees, would divide by zero.
  v.projection = glm::perspective(glm::radians(std::clamp(fieldOfView, 1.0f, 170.0f)),
                                  std::max(aspect, 1e-3f), kNearPlane, farPlane);
  return v;
}

} // namespace engine
