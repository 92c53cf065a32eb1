// Route guidance props that scripts cannot see into: the distance text's number format, the
// spin about the object's own z axis, and the engine volumes that follow the driving camera.

#include "level/Destinstion.h"
#include "level/carObj.h"
#include "level/zROTATION.h"
#include "platform/VehicleKit.h"
#include "support/TestRuntime.h"

#include <gtest/gtest.h>

namespace {

TEST(DistanceText, GeneralFormatOfASinglePrecisionNumber) {
  struct Case {
    float distance;
    const char* text;
  } cases[] = {
      {0.0f, "distance:0meters"},
      {12.0f, "distance:12meters"},
      {12.5f, "distance:12.5meters"},
      {0.25f, "distance:0.25meters"},
      {1234567.0f, "distance:1234567meters"},
      // more than 7 significant digits are rounded to 7
      {12345.678f, "distance:12345.68meters"},
      {1.23456789f, "distance:1.234568meters"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(distanceText(c.distance), c.text) << c.distance;
}

TEST(Spin, TurnsPerSecondAboutTheObjectsOwnZAxis) {
  test::TestRuntime t;
  t.scenes.add("s", [](engine::Scene& s) {
    // Tilted, so a turn about the world's z axis would differ from one about its own.
    auto& forward = s.create("Forward");
    forward.setLocalRotation(rotationFromDegrees({0, 90, 0}));
    forward.addBehaviour<zROTATION>().speed = 1;
    auto& backward = s.create("Backward");
    backward.setLocalRotation(rotationFromDegrees({0, 90, 0}));
    backward.addBehaviour<zROTATION>().speed = -1;
  });
  t.begin();
  const Quat tilt = rotationFromDegrees({0, 90, 0});
  auto turned = [&](float degrees) {
    return tilt * glm::angleAxis(glm::radians(degrees), Vec3(0, 0, 1));
  };
  auto near = [](Quat a, Quat b) { return std::abs(glm::dot(a, b)) > 1 - 1e-5f; };
  t.frames(15); // a quarter of a second
  EXPECT_TRUE(near(t.find("Forward").localRotation(), turned(90)));
  EXPECT_TRUE(near(t.find("Backward").localRotation(), turned(-90)));
  t.frames(45); // once round
  EXPECT_TRUE(near(t.find("Forward").localRotation(), tilt));
  EXPECT_TRUE(near(t.find("Backward").localRotation(), tilt));
}

TEST(InteriorView, BodyInteriorAndEngineVolumesFollowTheCameraEveryFrame) {
  test::TestRuntime t;
  t.scenes.add("s", [](engine::Scene& s) {
    auto& camera = s.create("Camera").add<DrivingCamera>();
    auto& bus = s.create("Bus");
    bus.add<Vehicle>();
    auto& body = s.create("Body", &bus);
    auto& interior = s.create("Interior", &bus, false);
    auto& c = bus.addBehaviour<carObj>();
    c.carBodyMesh.set(&body);
    c.PLAYER.set(&bus);
    c.interior.set(&interior);
    c.drivingCam.set(&camera);
  });
  t.begin();
  auto& camera = *t.find("Camera").get<DrivingCamera>();
  auto& engine = *t.find("Bus").get<Vehicle>();
  EXPECT_FLOAT_EQ(engine.maxEngineVolume, 0.5f);
  EXPECT_FLOAT_EQ(engine.idleEngineVolume, 0.5f);

  camera.mode = CameraMode::FirstPerson;
  t.frames(1);
  EXPECT_FLOAT_EQ(engine.maxEngineVolume, 0.1f);
  EXPECT_FLOAT_EQ(engine.idleEngineVolume, 0.1f);
  EXPECT_FALSE(t.find("Bus/Body").activeSelf());
  EXPECT_TRUE(t.find("Bus/Interior").activeSelf());

  // Set every frame, whatever else changed them.
  engine.maxEngineVolume = 1;
  t.frames(1);
  EXPECT_FLOAT_EQ(engine.maxEngineVolume, 0.1f);

  camera.mode = CameraMode::ThirdPerson;
  t.frames(1);
  EXPECT_FLOAT_EQ(engine.maxEngineVolume, 0.5f);
  EXPECT_FLOAT_EQ(engine.idleEngineVolume, 0.5f);
  EXPECT_TRUE(t.find("Bus/Body").activeSelf());
  EXPECT_FALSE(t.find("Bus/Interior").activeSelf());
}

} // namespace
