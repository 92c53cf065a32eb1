// Ground: bodies come to rest on planes, static boxes and height fields at the right height,
// and the height field's collision surface is the one HeightFieldGrid describes.

#include "support/PhysicsTestRuntime.h"

#include "engine/physics/HeightField.h"
#include "engine/physics/HeightFieldGrid.h"
#include "platform/Physics.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using test::PhysicsTestRuntime;

engine::HeightField& addTerrain(engine::Scene& s, Vec3 at) {
  SceneObject& o = s.create("Terrain");
  o.setPosition(at);
  auto& field = o.add<engine::HeightField>();
  field.sizeX = 128;
  field.sizeZ = 96;
  field.rows = 49;
  field.cols = 65;
  field.heightScale = 6;
  field.seed = 7;
  field.featureSize = 40;
  return field;
}

TEST(PhysicsGround, RaysMeetTheHeightFieldWhereTheGridSaysItIs) {
  PhysicsTestRuntime p;
  const Vec3 at(10, -2, 5);
  p.t.scenes.add("track", [&](engine::Scene& s) { addTerrain(s, at); });
  p.begin();
  const engine::HeightFieldGrid grid(*p.find("Terrain").get<engine::HeightField>());
  EXPECT_GT(grid.maxHeight() - grid.minHeight(), 1.0f); // the noise made hills

  std::mt19937 random(3);
  std::uniform_real_distribution<float> x(-63, 63), z(-47, 47);
  for (int i = 0; i < 200; ++i) {
    const float px = x(random), pz = z(random);
    const auto hit = p.physics.raycast(p.t.scene(), at + Vec3(px, 50, pz), at + Vec3(px, -50, pz));
    ASSERT_TRUE(hit) << px << " " << pz;
    EXPECT_EQ(hit->object, &p.find("Terrain"));
    EXPECT_NEAR(hit->point.y - at.y, grid.heightAt(px, pz), 2e-3f) << px << " " << pz;
  }
}

TEST(PhysicsGround, ABoxComesToRestOnTheHeightField) {
  PhysicsTestRuntime p;
  const Vec3 at(0, 0, 0);
  const std::vector<Vec3> drops{{0, 0, 0}, {20.3f, 0, -11.7f}, {-37.1f, 0, 25.4f}, {45, 0, 30}};
  p.t.scenes.add("track", [&](engine::Scene& s) {
    addTerrain(s, at);
    for (std::size_t i = 0; i < drops.size(); ++i) {
      SceneObject& crate = PhysicsTestRuntime::makeBody(s, "Crate" + std::to_string(i),
                                                        drops[i] + Vec3(0, 8, 0), {1, 1, 1}, 50);
      crate.get<RigidBody>()->drag = 1;
    }
  });
  p.begin();
  p.wait(6.0);
  const engine::HeightFieldGrid grid(*p.find("Terrain").get<engine::HeightField>());
  for (std::size_t i = 0; i < drops.size(); ++i) {
    SceneObject& crate = p.find("Crate" + std::to_string(i));
    const Vec3 c = crate.position();
    // The centre lies half a box above the ground under it (a little more on a slope).
    EXPECT_NEAR(c.y - 0.5f, grid.heightAt(c.x, c.z), 0.1f) << i;
    EXPECT_LT(glm::length(crate.get<RigidBody>()->velocity()), 0.05f) << i;
  }
}

TEST(PhysicsGround, GivenHeightsAreMetresTimesTheScaleAboveTheObject) {
  PhysicsTestRuntime p;
  p.t.scenes.add("plateau", [&](engine::Scene& s) {
    SceneObject& o = s.create("Plateau");
    o.setPosition({30, 2, 0});
    auto& field = o.add<engine::HeightField>();
    field.sizeX = 40;
    field.sizeZ = 40;
    field.rows = 3;
    field.cols = 3;
    field.heightScale = 2;
    field.heights = {0, 0, 0, 0, 1.5f, 1.5f, 0, 1.5f, 1.5f}; // a flat top towards +x, +z
    PhysicsTestRuntime::makeBody(s, "Crate", {40, 12, 10}, {2, 2, 2}, 50);
  });
  p.begin();
  p.wait(4.0);
  EXPECT_NEAR(p.find("Crate").position().y, 2.0f + 1.5f * 2.0f + 1.0f, 0.03f);
}

TEST(PhysicsGround, BodiesRestOnPlanesAndStaticBoxes) {
  PhysicsTestRuntime p;
  p.t.scenes.add("yard", [&](engine::Scene& s) {
    SceneObject& ramp = s.create("Ramp");
    ramp.setPosition({0, -1, 0});
    ramp.add<engine::GroundPlane>();
    SceneObject& dock = PhysicsTestRuntime::makeWall(s, "Dock", {10, 0, 0}, {4, 1, 4});
    dock.get<BoxCollider>()->center = {0, 0.5f, 0}; // its top is at 1
    dock.setLocalScale({1, 2, 1});                  // scaled: its top is at 2
    PhysicsTestRuntime::makeBody(s, "OnPlane", {0, 3, 0}, {1, 1, 1}, 50);
    PhysicsTestRuntime::makeBody(s, "OnDock", {10, 5, 0}, {1, 1, 1}, 50);
  });
  p.begin();
  p.wait(3.0);
  EXPECT_NEAR(p.find("OnPlane").position().y, -0.5f, 0.02f);
  EXPECT_NEAR(p.find("OnDock").position().y, 2.5f, 0.02f);

  // A static box that is disabled lets the body fall to the plane.
  p.find("Dock").get<BoxCollider>()->enabled = false;
  p.find("OnDock").get<RigidBody>()->setVelocity(Vec3(0.0f));
  p.wait(2.0);
  EXPECT_NEAR(p.find("OnDock").position().y, -0.5f, 0.02f);
}

} // namespace
