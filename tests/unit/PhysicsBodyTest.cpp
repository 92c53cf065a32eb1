// Rigid bodies: drag, kinematic bodies under tweens, glides on moving bodies, leaving and
// rejoining the world with activation, and which body is the driven vehicle.

#include "support/PhysicsTestRuntime.h"

#include "engine/physics/DrivenVehicle.h"
#include "platform/Physics.h"
#include "platform/Tweens.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using test::PhysicsTestRuntime;
constexpr float kCoastingSpeed = 13.9f; // 50 km/h

struct DragCase {
  const char* name;
  float drag;
  float minDistance;
  float maxDistance;
};

void PrintTo(const DragCase& c, std::ostream* os) {
  *os << c.name << " (drag " << c.drag << ", " << c.minDistance << " to " << c.maxDistance
      << " m in 5 s)";
}

class PhysicsDrag : public ::testing::TestWithParam<DragCase> {};

// The bus coasts in the air, so drag is the only thing slowing it along x.
TEST_P(PhysicsDrag, ACoastingBodyTravelsAsItsDragAllows) {
  PhysicsTestRuntime p;
  p.t.scenes.add("air", [](engine::Scene& s) {
    PhysicsTestRuntime::makeBody(s, "Bus", {0, 100, 0}, {2.5f, 3, 12}, 4000);
  });
  p.begin();
  RigidBody& bus = p.body("Bus");
  bus.drag = GetParam().drag;
  bus.setVelocity({kCoastingSpeed, 0, 0});
  p.frames(1);
  // One step multiplies the velocity by 1 / (1 + drag * step).
  EXPECT_NEAR(bus.velocity().x, kCoastingSpeed / (1.0f + GetParam().drag / 60.0f), 1e-3f);
  p.wait(5.0);
  const float travelled = p.find("Bus").position().x;
  EXPECT_GE(travelled, GetParam().minDistance);
  EXPECT_LE(travelled, GetParam().maxDistance);
}

INSTANTIATE_TEST_SUITE_P(Cases, PhysicsDrag,
                         ::testing::Values(DragCase{"StopBrake", 10.0f, 1.0f, 2.0f},
                                           DragCase{"HaltedAtAZone", 8.0f, 1.2f, 2.2f},
                                           DragCase{"Released", 1.0f, 10.0f, 14.0f},
                                           DragCase{"OnScreenBrake", 0.01f, 65.0f, 70.0f}),
                         [](const auto& param) { return std::string(param.param.name); });

// Like the stop handlers: make the bus kinematic and park it onto a pose over 3 s.
class Parker : public Behaviour {
public:
  Vec3 spot{0.0f};
  Quat turn = identityRotation();
  void park() {
    object().get<RigidBody>()->kinematic = true;
    tweens().move(object(), spot, 3.0);
    tweens().rotateLocal(object(), turn, 3.0);
  }
};

TEST(PhysicsKinematic, AParkTweenLandsExactlyOnTheSpotAndPhysicsDoesNotDropIt) {
  PhysicsTestRuntime p;
  const Vec3 spot(12.5f, 4.0f, -3.25f);
  const Quat turn = rotationFromDegrees({0, 75, 0});
  p.t.scenes.add("stop", [&](engine::Scene& s) {
    PhysicsTestRuntime::makeGround(s);
    auto& parker = PhysicsTestRuntime::makeBody(s, "Bus", {0, 1, 0}, {2.5f, 2, 12}, 4000)
                       .addBehaviour<Parker>();
    parker.spot = spot; // in the air: only the tween holds it there
    parker.turn = turn;
  });
  p.begin();
  p.body("Bus").setVelocity({0, 0, 5});
  p.frames(10);
  SceneObject& bus = p.find("Bus");
  bus.behaviour<Parker>()->park();
  p.frames(90);
  EXPECT_NEAR(p.body("Bus").velocity().y, 0.0f, 1e-6f); // kinematic: physics leaves it be
  EXPECT_GT(bus.position().y, 1.5f);                    // on its way up, not falling
  p.frames(89);
  EXPECT_GT(distance(bus.position(), spot), 1e-4f);
  p.frames(1); // 3 s after the park began
  EXPECT_EQ(bus.position(), spot);
  EXPECT_NEAR(std::abs(glm::dot(bus.localRotation(), turn)), 1.0f, 1e-6f);
  p.wait(2.0);
  EXPECT_EQ(bus.position(), spot);
  EXPECT_EQ(p.physics.bodyState(bus)->kinematic, true);

  // Released, it starts from rest and falls to the road.
  p.body("Bus").kinematic = false;
  p.frames(1);
  EXPECT_LT(glm::length(p.body("Bus").velocity()), 0.2f);
  p.wait(3.0);
  EXPECT_NEAR(bus.position().y, 1.0f, 0.05f);
}

TEST(PhysicsGlide, ATweenMovesABodyThatIsNotKinematicAndItRollsOnAfter) {
  PhysicsTestRuntime p;
  p.t.scenes.add("snap", [](engine::Scene& s) {
    PhysicsTestRuntime::makeGround(s);
    SceneObject& bus = PhysicsTestRuntime::makeBody(s, "Bus", {0, 1, 0}, {2, 2, 4}, 4000);
    bus.addBehaviour<test::Driver>().velocity = {0, 0, 1};
  });
  p.begin();
  p.wait(0.5);
  SceneObject& bus = p.find("Bus");
  const Vec3 target(5.0f, 1.0f, 0.0f);
  Tweens& tweens = p.t.scene().tweens();
  tweens.move(bus, target, 2.0);
  p.wait(2.0);
  EXPECT_NEAR(distance(bus.position(), target), 0.0f, 0.05f);
  // The driver kept its velocity through the glide; it rolls on from the target.
  p.wait(1.0);
  EXPECT_NEAR(bus.position().x, 5.0f, 0.05f);
  EXPECT_NEAR(bus.position().z, 1.0f, 0.1f);
  EXPECT_NEAR(bus.position().y, 1.0f, 0.05f); // still on the road
}

TEST(PhysicsActivation, AnInactiveBodyLeavesTheWorldAndComesBackAtRestAtItsPose) {
  PhysicsTestRuntime p;
  p.t.scenes.add("air", [](engine::Scene& s) {
    PhysicsTestRuntime::makeBody(s, "Bus", {0, 50, 0}, {2, 2, 4}, 4000);
    PhysicsTestRuntime::makeBody(s, "Crate", {0, 10, 0}, {1, 1, 1}, 20);
  });
  p.begin();
  SceneObject& bus = p.find("Bus");
  p.body("Bus").setVelocity({5, 0, 0});
  p.wait(0.5);
  hide(bus);
  p.frames(1);
  const Vec3 left = bus.position();
  EXPECT_FALSE(p.physics.bodyState(bus)->inWorld);
  p.wait(1.0);
  EXPECT_EQ(bus.position(), left);

  // Placed by code while away, it comes back there with no speed.
  bus.setPosition({20, 40, 0});
  show(bus);
  p.frames(1);
  const auto state = p.physics.bodyState(bus);
  EXPECT_TRUE(state->inWorld);
  EXPECT_NEAR(state->velocity.x, 0.0f, 1e-6f);
  EXPECT_LT(glm::length(state->velocity), 0.2f); // one step of gravity
  EXPECT_NEAR(distance(bus.position(), Vec3(20, 40, 0)), 0.0f, 0.01f);
}

TEST(PhysicsActivation, ASleepingBodyWakesForAVelocitySetByCode) {
  PhysicsTestRuntime p;
  p.t.scenes.add("road", [](engine::Scene& s) {
    PhysicsTestRuntime::makeGround(s);
    PhysicsTestRuntime::makeBody(s, "Bus", {0, 1, 0}, {2, 2, 4}, 4000);
  });
  p.begin();
  p.wait(4.0);
  SceneObject& bus = p.find("Bus");
  ASSERT_TRUE(p.physics.bodyState(bus)->sleeping);
  p.body("Bus").setVelocity({6, 0, 0});
  p.frames(10);
  EXPECT_FALSE(p.physics.bodyState(bus)->sleeping);
  EXPECT_GT(bus.position().x, 0.5f);
}

TEST(PhysicsBodies, ABodyUnderAParentMovesInTheWorldFrame) {
  PhysicsTestRuntime p;
  p.t.scenes.add("level", [](engine::Scene& s) {
    PhysicsTestRuntime::makeGround(s);
    SceneObject& level = s.create("Level");
    level.setPosition({100, 0, 0});
    level.setRotation(rotationFromDegrees({0, 90, 0}));
    PhysicsTestRuntime::makeBody(s, "Bus", {100, 5, 0}, {2, 2, 4}, 4000, &level);
  });
  p.begin();
  p.wait(3.0);
  SceneObject& bus = p.find("Level/Bus");
  EXPECT_NEAR(distance(bus.position(), Vec3(100, 1, 0)), 0.0f, 0.05f)
      << bus.position().x << " " << bus.position().y << " " << bus.position().z;
  EXPECT_NEAR(bus.localPosition().y, 1.0f, 0.05f);
}

TEST(PhysicsBodies, TheDrivenVehicleIsTheActivePlayerWithABody) {
  PhysicsTestRuntime p;
  p.t.scenes.add("garage", [](engine::Scene& s) {
    s.create("Marker").setTag("Player");
    for (const char* name : {"Bus", "Coach", "Truck"}) {
      SceneObject& v = PhysicsTestRuntime::makeBody(s, name, {0, 1, 0}, {2, 2, 4});
      v.setTag("Player");
      v.setActive(std::string(name) == "Coach");
    }
  });
  p.begin();
  EXPECT_EQ(engine::drivenVehicle(p.t.scene()), &p.find("Coach"));
  hide(p.find("Coach"));
  EXPECT_EQ(engine::drivenVehicle(p.t.scene()), nullptr);
  show(p.find("Truck"));
  EXPECT_EQ(engine::drivenVehicle(p.t.scene()), &p.find("Truck"));
}

} // namespace
