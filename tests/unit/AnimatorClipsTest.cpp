// Animator parameters drive short transform animations described in scene data: the dashboard
// slides, a door leaf swings, and what scene data gets wrong is a load error or reported once.

#include "unit/SceneFileTestSupport.h"

#include "engine/anim/AnimatorSystem.h"
#include "engine/assembly/ComponentTable.h"

#include "platform/Animator.h"

#include <gtest/gtest.h>

namespace {

constexpr const char* kScene = R"({"objects": [
  {"name": "Dashboard", "transform": {"position": [0, 0, 0]},
   "components": [
     {"type": "Animator", "parameters": {"dashboardup": false, "dashboarddown": false}},
     {"type": "AnimatorClips", "clips": [
       {"when": "dashboardup", "seconds": 0.5, "ease": "linear",
        "poses": [{"target": ".", "position": [0, 0, 0]}]},
       {"when": "dashboarddown", "seconds": 0.5, "ease": "linear",
        "poses": [{"target": ".", "position": [0, -100, 0]}]}]}]},
  {"name": "Bus", "children": [
    {"name": "Door",
     "components": [
       {"type": "Animator", "parameters": {"DoorOpen": false, "DoorClose": false}},
       {"type": "AnimatorClips", "clips": [
         {"when": "DoorOpen", "seconds": 1,
          "poses": [{"target": "Leaf", "rotation": [0, -90, 0], "scale": [1, 1, 0.5]},
                    {"target": "Step", "position": [0, -0.3, 0.2]}]},
         {"when": "DoorClose", "seconds": 1, "ease": "inOutSine",
          "poses": [{"target": "./Leaf", "rotation": [0, 0, 0], "scale": [1, 1, 1]},
                    {"target": "Step", "position": [0, 0, 0]},
                    {"target": "Mirror", "rotation": [0, 10, 0]}]}]}],
     "children": [{"name": "Leaf"}, {"name": "Step"}]}]},
  {"name": "Railway", "children": [
    {"name": "Train", "active": false, "transform": {"position": [0, 0, -100]},
     "components": [
       {"type": "Animator", "parameters": {"crossing": true}},
       {"type": "AnimatorClips", "clips": [
         {"when": "crossing", "seconds": 8, "ease": "linear",
          "poses": [{"target": ".", "position": [0, 0, 100]}]}]}]}]}]})";

struct Animated : ::testing::Test {
  test::TempAssets assets;
  engine::AnimatorSystem animators;
  test::FileRuntime t;

  void SetUp() override {
    assets.scene(kScene);
    t.source = std::make_unique<engine::JsonSceneSource>(assets.dir(), t.registry,
                                                         engine::makeComponentTable());
    t.runtime =
        std::make_unique<engine::Runtime>(*t.source, t.prefs, t.registry, t.backends.backends());
    t.runtime->addFrameSystem(animators);
    ASSERT_TRUE(t.runtime->begin());
    t.frames(1);
  }
  void TearDown() override { t.runtime.reset(); }
  Animator& animator(const char* path) { return *t.find(path).get<Animator>(); }
  float y(const char* path) { return t.find(path).localPosition().y; }
  float yaw(const char* path) {
    return glm::degrees(glm::eulerAngles(t.find(path).localRotation())).y;
  }
};

TEST_F(Animated, TheDashboardSlidesDownAndUpWithItsTwoParameters) {
  EXPECT_FLOAT_EQ(y("Dashboard"), 0.0f);
  auto& dash = animator("Dashboard");
  dash.setBool("dashboarddown", true);
  dash.setBool("dashboardup", false);
  t.wait(0.25);
  EXPECT_NEAR(y("Dashboard"), -50.0f, 2.5f); // half way at half time (linear)
  t.wait(0.3);
  EXPECT_FLOAT_EQ(y("Dashboard"), -100.0f);
  t.wait(1.0);
  EXPECT_FLOAT_EQ(y("Dashboard"), -100.0f); // stays at the end
  dash.setBool("dashboardup", true);
  dash.setBool("dashboarddown", false);
  t.wait(0.25);
  // Cut short half way down again: the slide down starts from where it is.
  dash.setBool("dashboarddown", true);
  dash.setBool("dashboardup", false);
  const float from = y("Dashboard");
  EXPECT_NEAR(from, -50.0f, 2.5f);
  t.frames(1);
  EXPECT_LT(y("Dashboard"), from);
  EXPECT_GT(y("Dashboard"), from - 5.0f);
  t.wait(0.6);
  EXPECT_FLOAT_EQ(y("Dashboard"), -100.0f);
}

TEST_F(Animated, TheDoorSwingsOpenAndClosedAndBothParametersOnAtOnceChangeNothing) {
  auto& door = animator("Bus/Door");
  door.setBool("DoorOpen", true);
  t.wait(1.1);
  EXPECT_NEAR(yaw("Bus/Door/Leaf"), -90.0f, 0.1f);
  EXPECT_NEAR(t.find("Bus/Door/Leaf").localScale().z, 0.5f, 1e-4f);
  EXPECT_NEAR(y("Bus/Door/Step"), -0.3f, 1e-4f);
  // The game sets DoorClose while DoorOpen is still on (as the passenger stops do, in the same
  // frame): nothing moves until DoorOpen goes off.
  door.setBool("DoorClose", true);
  t.wait(0.5);
  EXPECT_NEAR(yaw("Bus/Door/Leaf"), -90.0f, 0.1f);
  door.setBool("DoorOpen", false);
  t.wait(1.1);
  EXPECT_NEAR(yaw("Bus/Door/Leaf"), 0.0f, 0.1f);
  EXPECT_NEAR(y("Bus/Door/Step"), 0.0f, 1e-4f);
  door.setBool("DoorClose", false);
  // The next stop opens it again.
  door.setBool("DoorOpen", true);
  t.wait(0.5);
  EXPECT_LT(yaw("Bus/Door/Leaf"), -10.0f);

  // The close clip names a mirror the door does not have: reported once, the rest moves.
  int reports = 0;
  for (const std::string& f : t.faults())
    reports += f.find("Mirror") != std::string::npos;
  EXPECT_EQ(reports, 1) << testing::PrintToString(t.faults());
}

TEST_F(Animated, AHiddenAnimatorWaitsAndPlaysItsClipOnceShown) {
  // The train's parameter is on from the start, but it is hidden: it does not move.
  t.wait(5.0);
  EXPECT_FLOAT_EQ(t.find("Railway/Train").localPosition().z, -100.0f);
  t.find("Railway/Train").setActive(true);
  t.wait(2.0);
  EXPECT_NEAR(t.find("Railway/Train").localPosition().z, -50.0f, 1.0f); // a quarter of the way
  // Hidden half way through, it stops where it is and goes on once shown again.
  t.wait(2.0);
  t.find("Railway/Train").setActive(false);
  const float hiddenAt = t.find("Railway/Train").localPosition().z;
  EXPECT_NEAR(hiddenAt, 0.0f, 1.0f);
  t.wait(3.0);
  EXPECT_FLOAT_EQ(t.find("Railway/Train").localPosition().z, hiddenAt);
  t.find("Railway/Train").setActive(true);
  t.wait(4.1);
  EXPECT_FLOAT_EQ(t.find("Railway/Train").localPosition().z, 100.0f);
}

TEST(AnimatorClipsData, MistakesAreLoadErrorsWithTheirPlace) {
  struct Case {
    const char* clips;
    const char* error;
  } cases[] = {
      {R"([{"seconds": 1}])", "clips[0]"},
      {R"([{"when": "a", "ease": "wobble"}])", "clips[0].ease"},
      {R"([{"when": "a", "seconds": -1}])", "clips[0].seconds"},
      {R"([{"when": "a", "poses": [{"target": ".", "spin": 3}]}])", "clips[0].poses[0]"},
      {R"([{"when": "a", "poses": [{"position": [1, 2]}]}])", "clips[0].poses[0].position"},
  };
  for (const Case& c : cases) {
    test::TempAssets assets;
    assets.scene(std::string(R"({"objects": [{"name": "A", "components": [
        {"type": "Animator"}, {"type": "AnimatorClips", "clips": )") +
                 c.clips + "}]}]}");
    test::FileRuntime t;
    const std::string error = t.buildErrors(assets.dir());
    EXPECT_NE(error.find(std::string("components[1].clips") + (c.error + 5)), std::string::npos)
        << c.clips << "\n"
        << error;
  }
}

} // namespace
