// Rays find the ground they go down to: a ground plane exactly at any distance, a large ground
// box always (a few centimetres high far from its centre: levels use planes for ground).

#include "support/PhysicsTestRuntime.h"

#include <gtest/gtest.h>

namespace {

const Vec3 kSpots[] = {Vec3(0, 0, 0), Vec3(37.5f, 0, -120), Vec3(400, 0, 0), Vec3(600, 0, 250),
                       Vec3(-990, 0, 990)};

TEST(PhysicsRaycast, HitsAGroundPlaneExactlyAnywhere) {
  test::PhysicsTestRuntime p;
  p.t.scenes.add("s", [](engine::Scene& s) { test::PhysicsTestRuntime::makeGround(s); });
  p.begin();
  for (Vec3 at : kSpots) {
    const auto hit = p.physics.raycast(p.t.scene(), at + Vec3(0, 5, 0), at - Vec3(0, 5, 0));
    ASSERT_TRUE(hit) << at.x << " " << at.z;
    EXPECT_NEAR(hit->point.y, 0.0f, 1e-4f) << at.x << " " << at.z;
  }
}

TEST(PhysicsRaycast, NeverMissesALargeGroundBox) {
  test::PhysicsTestRuntime p;
  p.t.scenes.add("s", [](engine::Scene& s) {
    test::PhysicsTestRuntime::makeWall(s, "Ground", {0, -0.5f, 0}, {2000, 1, 2000}, "Road");
  });
  p.begin();
  for (Vec3 at : kSpots) {
    const auto hit = p.physics.raycast(p.t.scene(), at + Vec3(0, 5, 0), at - Vec3(0, 5, 0));
    ASSERT_TRUE(hit) << at.x << " " << at.z;
    EXPECT_NEAR(hit->point.y, 0.0f, 0.05f) << at.x << " " << at.z;
  }
}

} // namespace
