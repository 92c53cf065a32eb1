// Where the sun's shadow map lies, without GL: the light's box holds the near part of the view
// however the camera stands and turns, keeps its size as the camera turns, and moves only in
// whole texels, so a shadow's edge stays on its texels while the camera creeps.

#include "engine/render/ShadowFit.h"

#include <glm/gtc/matrix_transform.hpp>

#include <gtest/gtest.h>

#include <cmath>

namespace {

using engine::LightBox;
using engine::ViewSetup;

const Vec3 kSun{0.3f, 0.75f, -0.6f};
constexpr float kReach = 60.0f;
constexpr int kMap = 1024;

ViewSetup viewFrom(Vec3 eye, Vec3 towards, float aspect = 16.0f / 9.0f) {
  ViewSetup v;
  v.eye = eye;
  v.view = glm::lookAt(eye, eye + towards, Vec3(0, 1, 0));
  v.farPlane = 610.0f;
  v.projection = glm::perspective(glm::radians(60.0f), aspect, engine::kNearPlane, v.farPlane);
  return v;
}

// A world point in the map's texels (x and y across the map).
glm::vec2 texelOf(const LightBox& box, Vec3 p) {
  const glm::vec4 c = box.viewProjection * glm::vec4(p, 1.0f);
  return (glm::vec2(c) / c.w * 0.5f + 0.5f) * static_cast<float>(kMap);
}

TEST(ShadowFit, TheNearPartOfTheViewLiesInsideTheLightsBox) {
  struct Case {
    const char* name;
    Vec3 eye;
    Vec3 towards;
    float aspect;
  } cases[] = {
      {"behind a bus, looking down the road", {0, 4, -9}, {0, -0.25f, 1}, 16.0f / 9.0f},
      {"looking into the sun", {120, 2, 40}, {0.3f, 0.2f, -0.6f}, 16.0f / 9.0f},
      {"looking away from the sun", {-50, 3, 300}, {-0.3f, -0.1f, 0.6f}, 20.0f / 9.0f},
      {"straight down", {10, 40, 10}, {0.01f, -1, 0}, 4.0f / 3.0f},
  };
  for (const Case& c : cases) {
    const ViewSetup view = viewFrom(c.eye, c.towards, c.aspect);
    const LightBox box = engine::fitLightBox(view, kSun, kReach, kMap);
    const auto corners = engine::nearViewCorners(view, kReach);
    // The far corners are `reach` out along the view.
    const Vec3 forward = glm::normalize(c.towards);
    EXPECT_NEAR(glm::dot(corners[7] - c.eye, forward), kReach, 0.01f) << c.name;
    for (const Vec3& corner : corners) {
      const glm::vec4 p = box.viewProjection * glm::vec4(corner, 1.0f);
      for (int k = 0; k < 3; ++k)
        EXPECT_LE(std::abs(p[k] / p.w), 1.0f) << c.name << ", axis " << k;
      EXPECT_TRUE(box.holds(corner, 0.0f)) << c.name;
    }
    // A caster up the sun's light from the view, out of it, still shades it.
    EXPECT_TRUE(box.holds(corners[7] + glm::normalize(kSun) * 60.0f, 1.0f)) << c.name;
    EXPECT_FALSE(box.holds(c.eye - forward * 200.0f, 1.0f)) << c.name;
  }
}

TEST(ShadowFit, TheBoxKeepsItsSizeAsTheCameraTurns) {
  const LightBox ahead =
      engine::fitLightBox(viewFrom({0, 4, 0}, {0, -0.2f, 1}), kSun, kReach, kMap);
  for (float degrees : {17.0f, 45.0f, 90.0f, 160.0f}) {
    const float a = glm::radians(degrees);
    const LightBox turned = engine::fitLightBox(
        viewFrom({0, 4, 0}, {std::sin(a), -0.2f, std::cos(a)}), kSun, kReach, kMap);
    EXPECT_EQ(turned.radius, ahead.radius) << degrees;
    EXPECT_EQ(turned.texel, ahead.texel) << degrees;
  }
  EXPECT_NEAR(ahead.texel, 2.0f * ahead.radius / kMap, 1e-6f);
}

TEST(ShadowFit, AsTheCameraCreepsAPointOnTheGroundKeepsItsPlaceInItsTexel) {
  // A point on the road ahead of the bus: the share of its texel it lies at must not change
  // while the camera moves by parts of a texel, or the shadow's edges would crawl.
  const Vec3 onRoad{1.3f, 0.0f, 20.7f};
  const LightBox first =
      engine::fitLightBox(viewFrom({0, 4, -9}, {0, -0.25f, 1}), kSun, kReach, kMap);
  const glm::vec2 start = texelOf(first, onRoad);
  int moved = 0;
  for (int step = 1; step <= 40; ++step) {
    // Driving on at 0.013 m a frame, swaying a little sideways.
    const Vec3 eye{0.004f * std::sin(step * 0.3f), 4.0f, -9.0f + 0.013f * step};
    const LightBox box = engine::fitLightBox(viewFrom(eye, {0, -0.25f, 1}), kSun, kReach, kMap);
    const glm::vec2 at = texelOf(box, onRoad);
    const glm::vec2 shift = at - start;
    // Whole texels only.
    EXPECT_NEAR(shift.x, std::round(shift.x), 0.02f) << "step " << step;
    EXPECT_NEAR(shift.y, std::round(shift.y), 0.02f) << "step " << step;
    if (std::round(shift.x) != 0.0f || std::round(shift.y) != 0.0f) ++moved;
  }
  // Half a metre of creeping crossed at least one texel (the box does follow the camera).
  EXPECT_GT(moved, 0);
}

} // namespace
