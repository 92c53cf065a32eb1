// Tweens land exactly on their target when their duration ends, then complete.

#include "support/TestRuntime.h"

#include "platform/Tweens.h"
#include "platform/Widgets.h"

#include <gtest/gtest.h>

namespace {

// Steps tweens frame by frame, 60 frames to the second, and compares poses, alpha and completion
// counts with worked values. SetUp registers the scene before begin, and the tests then look its
// objects up by path. Parent stands off the origin and is turned, so a mix-up of world and local
// poses would show in Bus. The last test builds a runtime of its own and checks those poses
// without a tween.
struct TweenFixture : ::testing::Test {
  test::TestRuntime t;
  void SetUp() override {
    t.scenes.add("s", [](engine::Scene& s) {
      auto& parent = s.create("Parent");
      parent.setLocalPosition({10, 0, 0});
      parent.setLocalRotation(rotationFromDegrees({0, 90, 0}));
      s.create("Bus", &parent);
      s.create("Panel").add<CanvasGroup>();
    });
    t.begin();
  }
  Tweens& tweens() { return t.scene().tweens(); }
};

TEST_F(TweenFixture, PositionAndRotationReachTheTargetExactlyAtTheDuration) {
  SceneObject& bus = t.find("Parent/Bus");
  const Vec3 target(3.25f, 0.5f, -7.125f);
  const Quat turn = rotationFromDegrees({0, 37.5f, 0});
  int done = 0;
  double doneAt = 0;
  tweens().move(bus, target, 3.0, Ease::Default, [&] {
    ++done;
    doneAt = t.now();
  });
  // No callback is given, so done counts the move alone; this tween is checked by the final pose
  // and by running() reaching zero.
  tweens().rotateLocal(bus, turn, 3.0);
  t.frames(179);
  EXPECT_EQ(done, 0);
  EXPECT_GT(glm::length(bus.position() - target), 1e-5f); // not snapped early
  t.frames(1);                                            // 3 s
  EXPECT_EQ(done, 1);
  EXPECT_NEAR(doneAt, 3.0, 1e-9);
  EXPECT_NEAR(glm::length(bus.position() - target), 0.0f, 1e-5f);
  // A quaternion and its negative are the same rotation, so the absolute dot product is compared
  // with 1.
  EXPECT_NEAR(std::abs(glm::dot(bus.localRotation(), turn)), 1.0f, 1e-6f);
  t.frames(60);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(t.scene().tweens().running(), 0u);
}

TEST_F(TweenFixture, RotationTakesTheShortestWay) {
  SceneObject& panel = t.find("Panel");
  // From 170 to -170 is 20 degrees through 180 but 340 through 0. The linear ease puts half the
  // time at half the angle.
  panel.setRotation(rotationFromDegrees({0, 170, 0}));
  tweens().rotate(panel, rotationFromDegrees({0, -170, 0}), 1.0, Ease::Linear);
  t.frames(30);
  // Half way the short way is 180 degrees, not 0.
  const Vec3 forward = panel.rotation() * Vec3(0, 0, 1);
  EXPECT_NEAR(forward.z, -1.0f, 1e-4f);
}

TEST_F(TweenFixture, FadeAndEasingCurves) {
  auto& group = *t.find("Panel").get<CanvasGroup>();
  tweens().fade(group, 0.0f, 0.5, Ease::InOutQuad);
  // Half of the fade's 30 frames; InOutQuad is symmetric, so alpha has gone from 1 to 0.5.
  t.frames(15);
  EXPECT_NEAR(group.alpha(), 0.5f, 1e-4f);
  t.frames(15);
  EXPECT_EQ(group.alpha(), 0.0f);

  for (Ease e : {Ease::Default, Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad,
                 Ease::InOutBack, Ease::OutBack, Ease::InOutSine}) {
    EXPECT_NEAR(eased(e, 0.0), 0.0, 1e-12);
    EXPECT_NEAR(eased(e, 1.0), 1.0, 1e-12);
  }
  EXPECT_LT(eased(Ease::InOutBack, 0.1), 0.0); // backs off before it goes
}

TEST_F(TweenFixture, ATweenOnARemovedObjectStopsWithoutCompleting) {
  int done = 0;
  tweens().move(t.find("Panel"), Vec3(5, 0, 0), 1.0, Ease::Default, [&] { ++done; });
  t.find("Panel").removeForGood();
  // Twice the tween's length, so a late completion would show.
  t.frames(120);
  EXPECT_EQ(done, 0);
  EXPECT_EQ(t.scene().tweens().running(), 0u);
}

TEST_F(TweenFixture, CancelStopsWithoutCompleting) {
  int done = 0;
  SceneObject& bus = t.find("Parent/Bus");
  tweens().move(bus, Vec3(5, 0, 0), 1.0, Ease::Default, [&] { ++done; });
  t.frames(10);
  const Vec3 at = bus.position();
  tweens().cancel(bus);
  t.frames(120);
  EXPECT_EQ(done, 0);
  // Exact equality: cancelling neither jumps to the target nor returns to the start.
  EXPECT_EQ(bus.position(), at);
}

TEST(Transforms, WorldAndLocalPoses) {
  test::TestRuntime t;
  t.scenes.add("s", [](engine::Scene& s) {
    auto& parent = s.create("Parent");
    parent.setLocalPosition({10, 0, 0});
    parent.setLocalRotation(rotationFromDegrees({0, 90, 0}));
    s.create("Child", &parent).setLocalPosition({0, 0, 1});
  });
  t.begin();
  SceneObject& child = t.find("Parent/Child");
  // Parent's turn carries the local (0, 0, 1) to (1, 0, 0), and its position makes that 10 + 1 =
  // 11.
  EXPECT_NEAR(child.position().x, 11.0f, 1e-5f);
  EXPECT_NEAR(child.position().z, 0.0f, 1e-5f);
  child.setPosition({0, 2, 0});
  EXPECT_NEAR(glm::length(child.position() - Vec3(0, 2, 0)), 0.0f, 1e-5f);
  child.setRotation(identityRotation());
  EXPECT_NEAR(std::abs(glm::dot(child.rotation(), identityRotation())), 1.0f, 1e-6f);
}

} // namespace
