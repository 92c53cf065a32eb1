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

// A figure: idle breathes with its body, walk swings a leg and bobs, wave raises the arm.
constexpr const char* kFigure = R"({"objects": [
  {"name": "Figure",
   "components": [
     {"type": "Animator", "parameters": {"idle": true, "walk": false, "wave": false}},
     {"type": "AnimatorClips", "clips": [
       {"when": "idle", "loop": 2, "blend": 0,
        "tracks": [{"target": "Body", "position": [[0, 1, 0], [0, 1.1, 0]]}]},
       {"when": "walk", "loop": 1, "blend": 0.2,
        "tracks": [{"target": "Body/LegL", "rotation": [[30, 0, 0], [-30, 0, 0]]},
                   {"target": "Body", "position": [[0, 1, 0], [0, 1.05, 0]]}]},
       {"when": "wave", "loop": 0.5, "blend": 0.25, "phase": 0.25,
        "tracks": [{"target": "Body/ArmR", "rotation": [[0, 0, 150], [0, 0, 170]]},
                   {"target": "Body", "position": [[0, 1, 0]]}]}]}],
   "children": [{"name": "Body", "transform": {"position": [0, 1, 0]},
                 "children": [{"name": "LegL", "transform": {"rotation": [0, 0, 0]}},
                              {"name": "ArmR", "transform": {"rotation": [0, 0, 10]}}]}]}]})";

struct Animated : ::testing::Test {
  test::TempAssets assets;
  engine::AnimatorSystem animators;
  test::FileRuntime t;

  virtual const char* scene() const { return kScene; }
  void SetUp() override {
    assets.scene(scene());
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

struct Looped : Animated {
  const char* scene() const override { return kFigure; }
  float pitch(const char* path) {
    return glm::degrees(glm::eulerAngles(t.find(path).localRotation())).x;
  }
  float roll(const char* path) {
    return glm::degrees(glm::eulerAngles(t.find(path).localRotation())).z;
  }
  void play(const char* on) {
    for (const char* p : {"idle", "walk", "wave"})
      animator("Figure").setBool(p, std::string_view(p) == on);
  }
};

TEST_F(Looped, AJointTakesTheKeyedAngleAtEachKeyAndGoesRoundWhileItsParameterIsOn) {
  // Idle from the start: the body rises over the first second of its two-second loop.
  t.frames(59);
  EXPECT_NEAR(y("Figure/Body"), 1.1f, 1e-3f);
  t.frames(60);
  EXPECT_NEAR(y("Figure/Body"), 1.0f, 1e-3f);
  play("walk");
  // Keys at 0 s and 0.5 s of a one-second loop, eased: 0 degrees half way between them.
  struct At {
    int frame;
    float degrees;
  } at[] = {{30, -30.0f}, {45, 0.0f}, {60, 30.0f}, {90, -30.0f}, {120, 30.0f}, {615, 0.0f}};
  int done = 0;
  for (const At& a : at) {
    t.frames(a.frame - done);
    done = a.frame;
    EXPECT_NEAR(pitch("Figure/Body/LegL"), a.degrees, 0.5f) << "frame " << a.frame;
  }
  // Within its blend the leg glides from where it stood towards the loop's angle.
  play("idle");
  t.frames(1);
  play("walk");
  t.frames(6);
  const float glide = pitch("Figure/Body/LegL");
  EXPECT_GT(glide, 0.5f);
  EXPECT_LT(glide, 15.0f);
}

TEST_F(Looped, SwitchingClipsGlidesAndPutsBackWhatTheNewClipDoesNotKey) {
  play("walk");
  t.frames(30); // the leg at -30 degrees
  play("wave");
  t.frames(1);
  const float arm = roll("Figure/Body/ArmR");
  EXPECT_NEAR(arm, 10.0f, 2.0f); // no jump: it starts where it stood
  EXPECT_LT(pitch("Figure/Body/LegL"), -28.0f);
  t.frames(15); // the blend is over: the wave's own angles, the leg back at its rest
  EXPECT_NEAR(pitch("Figure/Body/LegL"), 0.0f, 0.01f);
  // 0.25 s into a 0.5 s loop that starts a quarter in: at its first key again.
  EXPECT_NEAR(roll("Figure/Body/ArmR"), 150.0f, 0.5f);
  t.frames(15);
  EXPECT_NEAR(roll("Figure/Body/ArmR"), 170.0f, 0.5f);
  EXPECT_NEAR(y("Figure/Body"), 1.0f, 1e-4f);
  // Idle keys only the body: the arm goes back down to where it stood before the wave.
  play("idle");
  t.wait(0.5);
  EXPECT_NEAR(roll("Figure/Body/ArmR"), 10.0f, 0.01f);
  // Hidden, the loop holds still; shown again it goes on.
  const float body = y("Figure/Body");
  t.find("Figure").setActive(false);
  t.wait(0.5);
  EXPECT_FLOAT_EQ(y("Figure/Body"), body);
  t.find("Figure").setActive(true);
  t.wait(0.25);
  EXPECT_NE(y("Figure/Body"), body);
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
      {R"([{"when": "a", "loop": 0}])", "clips[0].loop"},
      {R"([{"when": "a", "tracks": [{"target": "."}]}])", "clips[0]"},
      {R"([{"when": "a", "loop": 1, "tracks": [{"turn": 3}]}])", "clips[0].tracks[0]"},
      {R"([{"when": "a", "loop": 1, "tracks": [{"rotation": [[1, 2]]}]}])",
       "clips[0].tracks[0].rotation[0]"},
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
