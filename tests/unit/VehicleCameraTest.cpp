// The driving camera: third person at the handler's distance and height behind the driven
// vehicle, turned by the orbit angles (horizontal clockwise seen from above, vertical as
// elevation), trailing it smoothly when it moves; first person in the cab; "camera" swaps the
// two. A camera looks along its object's +z.

#include "support/VehicleTestRuntime.h"

#include "engine/vehicles/ChaseCamera.h"
#include "platform/Camera.h"
#include "platform/VehicleKit.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using engine::DrivingInput;
using test::VehicleKind;
using test::VehicleTestRuntime;

void expectNear(Vec3 found, Vec3 wanted, float tolerance) {
  EXPECT_LT(distance(found, wanted), tolerance)
      << "found " << found.x << " " << found.y << " " << found.z << ", wanted " << wanted.x << " "
      << wanted.y << " " << wanted.z;
}

struct DrivingView : ::testing::Test {
  VehicleTestRuntime v;
  void SetUp() override {
    v.t.scenes.add("road", [](engine::Scene& s) {
      VehicleTestRuntime::makeGround(s);
      auto& camera = s.create("Camera").add<DrivingCamera>();
      camera.distance = 8.0f;
      camera.height = 3.0f;
      SceneObject& bus = VehicleTestRuntime::makeVehicle(s, "Bus", VehicleKind::CityBus);
      bus.add<engine::VehicleParts>().cab = Vec3(0.6f, 2.4f, 5.0f);
    });
    v.begin();
    v.wait(1.0);
  }
  SceneObject& camera() { return v.find("Camera"); }
  DrivingCamera& settings() { return *camera().get<DrivingCamera>(); }
  Vec3 bus() { return v.find("Bus").position(); }
  Vec3 looking() { return camera().rotation() * Vec3(0, 0, 1); }
};

TEST_F(DrivingView, ThirdPersonSitsBehindAtTheDistanceAndHeightLookingAtTheVehicle) {
  expectNear(camera().position(), bus() + Vec3(0, 3, -8), 0.01f);
  // Looking forwards and a little down, at a point half the height above the vehicle.
  expectNear(looking(), glm::normalize(Vec3(0, -1.5f, 8)), 1e-3f);
  expectNear(camera().rotation() * Vec3(1, 0, 0), Vec3(1, 0, 0), 1e-3f); // not rolled

  // The handler of a bigger vehicle sets a longer distance; the camera eases there.
  settings().distance = 12.0f;
  v.frames(1);
  EXPECT_GT(distance(camera().position(), bus()), std::hypot(8.0f, 3.0f) + 0.1f);
  EXPECT_LT(distance(camera().position(), bus()), std::hypot(12.0f, 3.0f) - 0.5f);
  v.wait(2.0);
  expectNear(camera().position(), bus() + Vec3(0, 3, -12), 0.01f);
}

TEST_F(DrivingView, OrbitAnglesTurnTheCameraClockwiseSeenFromAboveAndRaiseIt) {
  const float reach = std::hypot(8.0f, 3.0f);
  const float chase = std::atan2(3.0f, 8.0f);
  struct Case {
    float x, y;
    Vec3 offset;
  } cases[] = {
      // Clockwise from behind is round to the vehicle's left (+x), then its front.
      {90, 0, {8, 3, 0}},
      {180, 0, {0, 3, 8}},
      {-90, 0, {-8, 3, 0}},
      {0,
       30,
       {0, reach * std::sin(chase + glm::radians(30.0f)),
        -reach * std::cos(chase + glm::radians(30.0f))}},
      {30,
       10,
       {reach * std::cos(chase + glm::radians(10.0f)) * std::sin(glm::radians(30.0f)),
        reach * std::sin(chase + glm::radians(10.0f)),
        -reach * std::cos(chase + glm::radians(10.0f)) * std::cos(glm::radians(30.0f))}},
  };
  for (const Case& c : cases) {
    settings().setOrbit(c.x, c.y);
    v.wait(3.0);
    expectNear(camera().position(), bus() + c.offset, 0.02f);
    // Always looking at the vehicle.
    const Vec3 toVehicle = glm::normalize(bus() + Vec3(0, 1.5f, 0) - camera().position());
    expectNear(looking(), toVehicle, 1e-3f);
  }
}

TEST_F(DrivingView, TheChasePoseFollowsTheVehicleHeading) {
  // A vehicle turned to face +x has its camera to its -x.
  const engine::CameraPose pose = engine::ChaseCamera::chasePose(
      settings(), Vec3(10, 0, 10), rotationFromDegrees(Vec3(0, 90, 0)));
  expectNear(pose.position, Vec3(2, 3, 10), 1e-3f);
  expectNear(pose.rotation * Vec3(0, 0, 1), glm::normalize(Vec3(8, -1.5f, 0)), 1e-3f);
}

TEST_F(DrivingView, ItTrailsTheMovingVehicleSmoothlyAndCatchesUp) {
  v.hold(DrivingInput::Throttle);
  float widest = 0.0f;
  Vec3 before = camera().position();
  for (int frame = 0; frame < 5 * 60; ++frame) {
    v.frames(1);
    const Vec3 now = camera().position();
    // No jumps: never more than the vehicle itself moves in a frame, and then some.
    EXPECT_LT(distance(now, before), 20.0f / 60.0f * 1.5f);
    before = now;
    widest = std::max(widest, distance(now, bus()));
  }
  EXPECT_GT(widest, std::hypot(8.0f, 3.0f) + 0.5f); // it trails behind at speed
  v.let(DrivingInput::Throttle);
  v.hold(DrivingInput::Brake);
  v.wait(6.0);
  expectNear(camera().position(), bus() + Vec3(0, 3, -8), 0.05f);
}

TEST_F(DrivingView, AWallInTheWayPullsTheCameraInFrontOfItAndItEasesBackOut) {
  // Across the way 5 m behind the bus, between it and the camera's place 8 m behind.
  SceneObject& wall = v.t.scene().create("Wall");
  wall.setPosition(bus() + Vec3(0, 2, -5));
  wall.add<BoxCollider>().size = Vec3(20, 4, 0.5f);
  v.frames(2);
  const Vec3 pulled = camera().position();
  // In front of the wall's near face (z = -4.75 from the bus), clear of it by the ball's radius.
  EXPECT_GT(pulled.z - bus().z, -4.75f + engine::ChaseCamera::kClearance);
  EXPECT_LT(pulled.z - bus().z, -3.0f);
  // Still looking at the bus.
  expectNear(looking(), glm::normalize(bus() + Vec3(0, 1.5f, 0) - pulled), 1e-3f);

  // The wall goes: the camera backs out over a second or so, not in one jump.
  wall.setActive(false);
  v.frames(1);
  EXPECT_LT(distance(camera().position(), pulled), 0.5f);
  v.wait(4.0);
  expectNear(camera().position(), bus() + Vec3(0, 3, -8), 0.05f);
}

TEST_F(DrivingView, TheCameraControlSwapsToTheCabAndBack) {
  v.tap(DrivingInput::Camera);
  v.frames(1);
  EXPECT_EQ(settings().mode, CameraMode::FirstPerson);
  const SceneObject& vehicle = v.find("Bus");
  expectNear(camera().position(), vehicle.position() + vehicle.rotation() * Vec3(0.6f, 2.4f, 5.0f),
             1e-3f);
  expectNear(looking(), vehicle.rotation() * Vec3(0, 0, 1), 1e-3f);
  v.tap(DrivingInput::Camera);
  v.frames(1);
  EXPECT_EQ(settings().mode, CameraMode::ThirdPerson);
  expectNear(camera().position(), bus() + Vec3(0, 3, -8), 0.01f);
}

} // namespace
