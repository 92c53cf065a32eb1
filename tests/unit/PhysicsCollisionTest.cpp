// Collisions are reported once when a contact begins, to both objects, with the other's tag.

#include "platform/Physics.h"
#include "support/PhysicsTestRuntime.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using Lines = std::vector<std::string>;
using test::PhysicsTestRuntime;

// Each test builds a scene whose logged objects write a line per contact, steps the runtime for a
// set time, then drains those lines with takeContacts and compares them. Tests that use this count
// ignore order and unrelated lines, while those that compare the whole list also pin which side
// hears first. The PhysicsWalls tests must call build before drive, because drive looks up the Bus
// that build's scene creates.
int count(const Lines& lines, const std::string& line) {
  return static_cast<int>(std::count(lines.begin(), lines.end(), line));
}

// A bus on a road beside a wall that runs along x, 1.5 m off its side.
struct PhysicsWalls : ::testing::Test {
  PhysicsTestRuntime p;
  void build(const std::string& wallTag = "Untagged") {
    p.t.scenes.add("road", [this, wallTag](engine::Scene& s) {
      PhysicsTestRuntime::makeGround(s);
      SceneObject& bus = PhysicsTestRuntime::makeBody(s, "Bus", {0, 1, 0}, {4, 2, 2}, 4000);
      bus.setTag("Player");
      p.logged(bus).addBehaviour<test::Driver>().driving = false;
      p.logged(PhysicsTestRuntime::makeWall(s, "Wall", {0, 1.5f, 3}, {200, 3, 1}, wallTag));
    });
    p.begin();
    p.wait(0.5); // settle on the road
    // Drops the lines from the bus landing on the road, which would otherwise break the tests that
    // compare the whole list.
    p.takeContacts();
  }
  void drive(Vec3 velocity) {
    auto* driver = p.find("Bus").behaviour<test::Driver>();
    driver->velocity = velocity;
    driver->driving = true;
  }
};

TEST_F(PhysicsWalls, ScrapingAlongAWallReportsOneCollisionToEachSide) {
  build();
  drive({10, 0, 2}); // along the wall and into it
  p.wait(4.0);
  const Lines lines = p.takeContacts();
  EXPECT_EQ(count(lines, "Bus hit Wall Untagged"), 1);
  EXPECT_EQ(count(lines, "Wall hit Bus Player"), 1);
  EXPECT_GT(p.find("Bus").position().x, 30.0f); // it did scrape all the way
  // The wall's near face is at 3 - 0.5 = 2.5, and the bus's half width of 1 keeps its centre at
  // 1.5.
  EXPECT_NEAR(p.find("Bus").position().z, 1.5f, 0.1f);
}

TEST_F(PhysicsWalls, TouchingAgainAfterBackingOffIsANewCollision) {
  build();
  // At 3 m/s the 1.5 m gap closes in about 0.5 s, and 0.5 s in reverse opens it again, so contact
  // ends before the next round.
  for (int hit = 0; hit < 3; ++hit) {
    drive({0, 0, 3});
    p.wait(1.0);
    drive({0, 0, -3});
    p.wait(0.5);
  }
  const Lines lines = p.takeContacts();
  EXPECT_EQ(count(lines, "Bus hit Wall Untagged"), 3);
  EXPECT_EQ(count(lines, "Wall hit Bus Player"), 3);
}

class PhysicsWallTag : public PhysicsWalls, public ::testing::WithParamInterface<std::string> {};

TEST_P(PhysicsWallTag, TheReportCarriesTheOtherObjectsTag) {
  build(GetParam());
  drive({0, 0, 3});
  p.wait(1.0);
  EXPECT_EQ(p.takeContacts(), (Lines{"Bus hit Wall " + GetParam(), "Wall hit Bus Player"}));
}

INSTANTIATE_TEST_SUITE_P(Cases, PhysicsWallTag,
                         ::testing::Values("Untagged", "Kerb", "TRAINpHATAK"));

TEST_F(PhysicsWalls, RaysThroughTheWallReportNothing) {
  build();
  for (int i = 0; i < 60; ++i) {
    // The ray starts inside the bus, so the bus is passed as the last argument and the wall is the
    // expected hit.
    const auto hit = p.physics.raycast(p.t.scene(), {0, 1, 0}, {0, 1, 10}, &p.find("Bus"));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object, &p.find("Wall"));
    EXPECT_NEAR(hit->point.z, 2.5f, 1e-3f);
    // Stepping between rays gives a wrongly made contact the chance to be reported.
    p.frames(1);
  }
  EXPECT_EQ(p.takeContacts(), Lines{});
}

TEST(PhysicsCollisions, LandingOnTheRoadIsOneCollisionAndRestingMakesNoMore) {
  PhysicsTestRuntime p;
  p.t.scenes.add("drop", [&](engine::Scene& s) {
    p.logged(PhysicsTestRuntime::makeGround(s));
    p.logged(PhysicsTestRuntime::makeBody(s, "Crate", {0, 3, 0}, {1, 1, 1}, 20));
  });
  p.begin();
  p.wait(5.0);
  // The side made first hears first.
  EXPECT_EQ(p.takeContacts(), (Lines{"Ground hit Crate Untagged", "Crate hit Ground Road"}));
}

TEST(PhysicsCollisions, ABodyPushingIntoAKinematicOneHitsItOnce) {
  PhysicsTestRuntime p;
  p.t.scenes.add("two", [&](engine::Scene& s) {
    PhysicsTestRuntime::makeGround(s);
    p.logged(PhysicsTestRuntime::makeBody(s, "Bus", {0, 1, 0}, {2, 2, 4}, 4000))
        .addBehaviour<test::Driver>()
        .velocity = {0, 0, 8};
    SceneObject& car = PhysicsTestRuntime::makeBody(s, "Car", {0, 0.75f, 10}, {2, 1.5f, 4}, 1200);
    car.setTag("Traffic");
    car.get<RigidBody>()->kinematic = true; // held in place, as traffic is
    p.logged(car);
  });
  p.begin();
  p.wait(2.0);
  // The bus's landing was not drained here, so the test counts two lines instead of comparing the
  // whole list.
  const Lines lines = p.takeContacts();
  EXPECT_EQ(count(lines, "Bus hit Car Traffic"), 1);
  EXPECT_EQ(count(lines, "Car hit Bus Untagged"), 1);
}

} // namespace
