// Vehicles over uneven ground: a city bus crossing a kerb at speed and an offroad truck across
// rough hills stay upright and keep going, and their wheels are never reported as collisions
// (the wheels find the ground by rays, which make no contacts).

#include "support/VehicleTestRuntime.h"

#include "engine/physics/HeightFieldGrid.h"
#include "platform/Physics.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using engine::DrivingInput;
using test::VehicleKind;
using test::VehicleTestRuntime;

class CollisionCount : public Behaviour {
public:
  int hits = 0;
  void collided(const Collision&) override { ++hits; }
};

TEST(VehicleGround, ABusCrossingAKerbStaysUprightAndHitsNothing) {
  VehicleTestRuntime v;
  v.t.scenes.add("kerb", [](engine::Scene& s) {
    VehicleTestRuntime::makeGround(s);
    // 0.15 m high, across the road 40 m ahead.
    SceneObject& kerb = s.create("Kerb");
    kerb.setPosition({0, 0, 40});
    auto& box = kerb.add<BoxCollider>();
    box.size = {12, 0.15f, 0.6f};
    box.center = {0, 0.075f, 0};
    VehicleTestRuntime::makeVehicle(s, "Bus", VehicleKind::CityBus).addBehaviour<CollisionCount>();
  });
  v.begin();
  v.wait(1.0);
  const int restingHits = v.find("Bus").behaviour<CollisionCount>()->hits;
  v.hold(DrivingInput::Throttle);
  float lean = 0.0f, fastestAtKerb = 0.0f;
  for (int frame = 0; frame < 10 * 60; ++frame) {
    v.frames(1);
    lean = std::max(lean, v.lean("Bus"));
    if (std::abs(v.find("Bus").position().z - 40.0f) < 6.0f)
      fastestAtKerb = std::max(fastestAtKerb, v.speed("Bus"));
  }
  EXPECT_GT(fastestAtKerb, 40.0f); // it took the kerb at speed
  EXPECT_GT(v.find("Bus").position().z, 120.0f);
  EXPECT_LT(lean, 5.0f);
  EXPECT_NEAR(v.find("Bus").position().x, 0.0f, 0.5f);
  EXPECT_EQ(v.find("Bus").behaviour<CollisionCount>()->hits, restingHits);
  EXPECT_EQ(restingHits, 0);
}

TEST(VehicleGround, AnOffroadTruckOnRoughHillsStaysUprightAndKeepsGoing) {
  VehicleTestRuntime v;
  v.t.scenes.add("hills", [](engine::Scene& s) {
    SceneObject& hills = s.create("Hills");
    auto& field = hills.add<engine::HeightField>();
    field.sizeX = 120.0f;
    field.sizeZ = 300.0f;
    field.rows = 151;
    field.cols = 61;
    field.heightScale = 6.0f;
    field.seed = 4;
    field.octaves = 3;
    field.featureSize = 20.0f;
    field.roughness = 0.5f;
    const float ground = engine::HeightFieldGrid(field).heightAt(0.0f, -120.0f);
    VehicleTestRuntime::makeVehicle(s, "Truck", VehicleKind::OffroadTruck,
                                    Vec3(0.0f, ground + 0.3f, -120.0f))
        .addBehaviour<CollisionCount>();
  });
  v.begin();
  v.wait(1.0);
  v.hold(DrivingInput::Throttle);
  float lean = 0.0f;
  for (int frame = 0; frame < 15 * 60; ++frame) {
    v.frames(1);
    lean = std::max(lean, v.lean("Truck"));
  }
  EXPECT_GT(v.find("Truck").position().z, -120.0f + 150.0f);
  EXPECT_LT(lean, 30.0f);
  EXPECT_EQ(v.find("Truck").behaviour<CollisionCount>()->hits, 0);
}

} // namespace
