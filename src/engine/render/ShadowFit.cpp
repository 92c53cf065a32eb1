#include "engine/render/ShadowFit.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

std::array<Vec3, 8> nearViewCorners(const ViewSetup& view, float reach) {
  // The view's near plane and a plane `reach` metres out, as clip-space depths of the view's
  // own projection (reach is clamped inside the view's far plane).
  const glm::mat4 inverse = glm::inverse(view.projection * view.view);
  const float far = std::clamp(reach, kNearPlane * 2.0f, view.farPlane);
  const glm::vec4 atFar = view.projection * glm::vec4(0.0f, 0.0f, -far, 1.0f);
  const float farDepth = atFar.z / atFar.w;
  std::array<Vec3, 8> corners;
  int k = 0;
  for (float z : {-1.0f, farDepth})
    for (float y : {-1.0f, 1.0f})
      for (float x : {-1.0f, 1.0f}) {
        const glm::vec4 p = inverse * glm::vec4(x, y, z, 1.0f);
        corners[k++] = Vec3(p) / p.w;
      }
  return corners;
}

LightBox fitLightBox(const ViewSetup& view, Vec3 sunDirection, float reach, int mapSize,
                     float towardsSun) {
  // The smallest sphere around the part of the view: its centre on the view's axis, as far
  // from a near corner as from a far one (or at the far plane's middle, when that is nearer).
  const std::array<Vec3, 8> corners = nearViewCorners(view, reach);
  Vec3 nearMiddle(0.0f), farMiddle(0.0f);
  for (int k = 0; k < 4; ++k) {
    nearMiddle += corners[k] / 4.0f;
    farMiddle += corners[k + 4] / 4.0f;
  }
  const float nearHalf = glm::distance(corners[0], nearMiddle);
  const float farHalf = glm::distance(corners[4], farMiddle);
  const float length = std::max(glm::distance(nearMiddle, farMiddle), 1e-3f);
  const float along = std::clamp(
      (length * length + farHalf * farHalf - nearHalf * nearHalf) / (2.0f * length), 0.0f, length);
  const Vec3 centre = nearMiddle + (farMiddle - nearMiddle) * (along / length);
  // Whole metres up: a radius that drifted by rounding errors would rescale the texels.
  const float radius =
      std::ceil(std::max(std::hypot(along, nearHalf), std::hypot(length - along, farHalf)) + 0.5f);
  LightBox box;
  box.radius = radius;
  box.texel = 2.0f * radius / static_cast<float>(std::max(mapSize, 1));
  // The light's view turns with the sun only, never with the camera.
  const Vec3 towards =
      glm::length(sunDirection) > 1e-6f ? glm::normalize(sunDirection) : Vec3(0.0f, 1.0f, 0.0f);
  const Vec3 up = std::abs(towards.y) > 0.99f ? Vec3(0.0f, 0.0f, 1.0f) : Vec3(0.0f, 1.0f, 0.0f);
  box.view = glm::lookAt(Vec3(0.0f), -towards, up);
  Vec3 at = Vec3(box.view * glm::vec4(centre, 1.0f));
  at.x = std::floor(at.x / box.texel + 0.5f) * box.texel;
  at.y = std::floor(at.y / box.texel + 0.5f) * box.texel;
  // The light looks along -z: nearer the sun is larger z.
  box.projection = glm::ortho(at.x - radius, at.x + radius, at.y - radius, at.y + radius,
                              -(at.z + radius + towardsSun), -(at.z - radius));
  box.viewProjection = box.projection * box.view;
  box.middle = {at.x, at.y};
  box.lowZ = at.z - radius;
  box.highZ = at.z + radius + towardsSun;
  return box;
}

bool LightBox::holds(Vec3 centre, float r) const {
  const Vec3 p = Vec3(view * glm::vec4(centre, 1.0f));
  return std::abs(p.x - middle.x) <= radius + r && std::abs(p.y - middle.y) <= radius + r &&
         p.z >= lowZ - r && p.z <= highZ + r;
}

} // namespace engine
