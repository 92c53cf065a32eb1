// Driving a vehicle with the named controls: the engine pulls up to the vehicle's own top speed
// and no further, reverse drives backwards, neutral does not drive, left turns left, a kinematic
// vehicle at a stop stays put under throttle while drag still brakes, and while no vehicle is
// driven the controls do nothing, presses included.

#include "platform/Camera.h"
#include "platform/Physics.h"
#include "platform/VehicleKit.h"
#include "support/VehicleTestRuntime.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using engine::DrivingInput;
using test::VehicleKind;
using test::VehicleTestRuntime;

struct OpenRoad : ::testing::Test {
  VehicleTestRuntime v;
  void build(VehicleKind kind) {
    v.t.scenes.add("road", [kind](engine::Scene& s) {
      VehicleTestRuntime::makeGround(s);
      s.create("Dashboard").add<GearControl>();
      VehicleTestRuntime::makeVehicle(s, "Bus", kind);
    });
    v.begin();
    v.wait(1.0); // settled on its springs
  }
  SceneObject& bus() { return v.find("Bus"); }
  Gear gear() { return v.find("Dashboard").get<GearControl>()->position; }
};

struct TopSpeedCase {
  const char* name;
  VehicleKind kind;
  float topSpeed;
  // Seconds from rest to 50 km/h: the three vehicles pull differently.
  float toFiftyMin, toFiftyMax;
};

void PrintTo(const TopSpeedCase& c, std::ostream* os) {
  *os << c.name << " (" << c.topSpeed << " km/h, 50 km/h in " << c.toFiftyMin << " to "
      << c.toFiftyMax << " s)";
}

class TopSpeed : public OpenRoad, public ::testing::WithParamInterface<TopSpeedCase> {};

TEST_P(TopSpeed, FullThrottleReachesTheTopSpeedAndNoMore) {
  const TopSpeedCase c = GetParam();
  build(c.kind);
  v.hold(DrivingInput::Throttle);
  float fastest = 0.0f;
  double toFifty = -1.0;
  for (int frame = 0; frame < 40 * 60; ++frame) {
    v.frames(1);
    fastest = std::max(fastest, v.speed("Bus"));
    if (toFifty < 0 && v.speed("Bus") >= 50.0f) toFifty = frame / 60.0;
  }
  EXPECT_LE(fastest, c.topSpeed + 0.5f);
  EXPECT_GE(v.speed("Bus"), c.topSpeed - 1.5f);
  EXPECT_GE(toFifty, c.toFiftyMin);
  EXPECT_LE(toFifty, c.toFiftyMax);
  // Straight ahead, along +z, upright.
  EXPECT_GT(bus().position().z, 300.0f);
  EXPECT_NEAR(bus().position().x, 0.0f, 1.0f);
  EXPECT_LT(v.lean("Bus"), 2.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, TopSpeed,
    ::testing::Values(TopSpeedCase{"CityBus", VehicleKind::CityBus, 70.0f, 3.0f, 5.0f},
                      TopSpeedCase{"Coach", VehicleKind::Coach, 100.0f, 3.0f, 4.5f},
                      TopSpeedCase{"OffroadTruck", VehicleKind::OffroadTruck, 60.0f, 1.5f, 3.0f}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(OpenRoad, ReverseDrivesBackwardsUpToTheReverseSpeed) {
  build(VehicleKind::CityBus);
  v.tap(DrivingInput::Gear);
  v.tap(DrivingInput::Gear);
  v.frames(1);
  ASSERT_EQ(gear(), Gear::Reverse);
  v.hold(DrivingInput::Throttle);
  float fastest = 0.0f;
  for (int frame = 0; frame < 15 * 60; ++frame) {
    v.frames(1);
    fastest = std::max(fastest, v.speed("Bus"));
    ASSERT_GE(v.speed("Bus"), 0.0f); // the reading is never negative
  }
  EXPECT_LT(bus().position().z, -50.0f);
  EXPECT_NEAR(v.speed("Bus"), 20.0f, 1.5f);
  EXPECT_LE(fastest, 20.5f);
  // Through neutral and round to drive: the throttle pulls forwards again.
  v.tap(DrivingInput::Gear);
  v.frames(1);
  EXPECT_EQ(gear(), Gear::Drive);
  v.wait(4.0);
  EXPECT_GT(glm::dot(bus().get<RigidBody>()->velocity(), Vec3(0, 0, 1)), 5.0f);
}

TEST_F(OpenRoad, NeutralDoesNotDrive) {
  build(VehicleKind::OffroadTruck);
  v.tap(DrivingInput::Gear);
  v.hold(DrivingInput::Throttle);
  v.wait(5.0);
  EXPECT_EQ(gear(), Gear::Neutral);
  EXPECT_LT(v.speed("Bus"), 0.1f);
  EXPECT_NEAR(bus().position().z, 0.0f, 0.05f);
}

TEST_F(OpenRoad, BrakesStopTheVehicleAndLeftTurnsLeft) {
  build(VehicleKind::CityBus);
  v.hold(DrivingInput::Throttle);
  v.wait(4.0);
  v.let(DrivingInput::Throttle);
  v.hold(DrivingInput::Brake);
  v.wait(5.0);
  EXPECT_LT(v.speed("Bus"), 0.1f);
  v.let(DrivingInput::Brake);

  const Vec3 start = bus().position();
  v.hold(DrivingInput::Throttle);
  v.hold(DrivingInput::Left);
  v.wait(4.0);
  // The bus faces +z with its left to +x: turning left swings its nose towards +x.
  const Vec3 nose = bus().rotation() * Vec3(0, 0, 1);
  EXPECT_GT(nose.x, 0.5f);
  EXPECT_GT(bus().position().x, start.x + 5.0f);
  EXPECT_LT(v.lean("Bus"), 10.0f);
}

TEST(AnalogueSteering, TurnsBothWaysAndHalfWayTurnsLess) {
  // The nose's swing after 3 s of throttle with the steering at each amount.
  auto swing = [](float amount) {
    VehicleTestRuntime v;
    v.t.scenes.add("road", [](engine::Scene& s) {
      VehicleTestRuntime::makeGround(s);
      VehicleTestRuntime::makeVehicle(s, "Bus", VehicleKind::CityBus);
    });
    v.begin();
    v.wait(1.0);
    v.inputs.setSteering(amount);
    v.hold(DrivingInput::Throttle);
    v.wait(3.0);
    return (v.find("Bus").rotation() * Vec3(0, 0, 1)).x;
  };
  const float full = swing(1.0f), half = swing(0.5f), right = swing(-1.0f);
  EXPECT_GT(full, 0.2f);
  EXPECT_GT(half, 0.05f);
  EXPECT_LT(half, full * 0.8f);
  EXPECT_NEAR(right, -full, 0.05f);
}

TEST_F(OpenRoad, AKinematicVehicleAtAStopStaysPutUnderThrottleAndDragStillBrakes) {
  build(VehicleKind::CityBus);
  RigidBody& body = *bus().get<RigidBody>();
  v.hold(DrivingInput::Throttle);
  v.wait(3.0);
  ASSERT_GT(v.speed("Bus"), 30.0f);
  // As a stop brakes a bus: drag 10 with the throttle still held.
  body.drag = 10.0f;
  const float braking = bus().position().z;
  v.wait(1.0);
  EXPECT_LT(v.speed("Bus"), 3.0f);
  EXPECT_LT(bus().position().z - braking, 4.0f);
  // Parked: kinematic, throttle held.
  body.kinematic = true;
  v.frames(1);
  const Vec3 parked = bus().position();
  v.wait(5.0);
  EXPECT_EQ(bus().position(), parked);
  EXPECT_EQ(v.speed("Bus"), 0.0f);
  // Released, as the door routine does: it drives off.
  body.kinematic = false;
  body.drag = 0.01f;
  v.wait(3.0);
  EXPECT_GT(bus().position().z - parked.z, 5.0f);
}

TEST(VehicleControls, WhileNoVehicleIsDrivenTheControlsDoNothing) {
  VehicleTestRuntime v;
  v.t.scenes.add("cut-scene", [](engine::Scene& s) {
    VehicleTestRuntime::makeGround(s);
    s.create("Dashboard").add<GearControl>();
    auto& camera = s.create("Camera");
    camera.add<DrivingCamera>();
    camera.setPosition({5, 5, 5});
    VehicleTestRuntime::makeVehicle(s, "Bus", VehicleKind::CityBus, Vec3(0.0f), false);
  });
  v.begin();
  v.wait(0.5);
  v.hold(DrivingInput::Throttle);
  for (DrivingInput press : {DrivingInput::Gear, DrivingInput::Hazard, DrivingInput::Camera,
                             DrivingInput::IndicatorLeft})
    v.tap(press);
  v.wait(2.0);
  SceneObject& camera = v.find("Camera");
  EXPECT_EQ(camera.position(), Vec3(5, 5, 5)); // the camera holds
  EXPECT_EQ(camera.get<DrivingCamera>()->mode, CameraMode::ThirdPerson);
  EXPECT_EQ(v.find("Dashboard").get<GearControl>()->position, Gear::Drive);

  // The presses were dropped, not kept for later; the held throttle drives once there is a bus.
  v.let(DrivingInput::Throttle);
  show(v.find("Bus"));
  v.wait(1.0);
  EXPECT_EQ(v.find("Bus").get<Vehicle>()->indicator, Indicator::Off);
  EXPECT_EQ(v.find("Dashboard").get<GearControl>()->position, Gear::Drive);
  EXPECT_EQ(camera.get<DrivingCamera>()->mode, CameraMode::ThirdPerson);
  EXPECT_LT(v.speed("Bus"), 0.1f);
  EXPECT_NE(camera.position(), Vec3(5, 5, 5));
  v.hold(DrivingInput::Throttle);
  v.wait(2.0);
  EXPECT_GT(v.speed("Bus"), 10.0f);
}

} // namespace
