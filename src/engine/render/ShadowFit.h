#pragma once
// Where the sun's shadow map lies: an orthographic box looking along the sun's light that
// holds the near part of the view (from the eye out to `reach` metres). The box is the sphere
// around that part of the view, so its size never changes as the camera turns, and its place
// moves in whole texels of the map across the light's view, so that a shadow's edge falls on
// the same texels frame after frame and does not shimmer as the camera moves. Its depth reaches
// `towardsSun` metres beyond the sphere on the sun's side, for the casters that stand out of
// the view but shade what is in it. Plain maths, without GL.

#include "engine/render/ViewSetup.h"

#include "platform/Math.h"

#include <array>

namespace engine {

struct LightBox {
  glm::mat4 view{1.0f};       // world to the light's view (looking along the light)
  glm::mat4 projection{1.0f}; // the box to clip space
  glm::mat4 viewProjection{1.0f};
  float texel = 0.0f;  // metres a texel of the map covers
  float radius = 0.0f; // half the box's width, metres
  // The box in the light's view: x and y from the centre's -radius to +radius, z (towards
  // the sun) from nearest to farthest.
  glm::vec2 middle{0.0f};
  float lowZ = 0.0f, highZ = 0.0f;
  // Inside the box (a sphere of that radius around the point): a caster to draw into the map.
  bool holds(Vec3 centre, float radius) const;
};

// The eight corners of the view from its near plane out to `reach` metres along the view.
std::array<Vec3, 8> nearViewCorners(const ViewSetup& view, float reach);

LightBox fitLightBox(const ViewSetup& view, Vec3 sunDirection, float reach, int mapSize,
                     float towardsSun = 80.0f);

} // namespace engine
