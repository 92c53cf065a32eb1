// The motions of the user interface on game time: the snapping list's drag, fling and glide,
// and the steering wheel's turn and return.

#include "engine/ui/SnapScroller.h"
#include "engine/ui/WheelTurning.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr float kDt = 1.0f / 60.0f;

TEST(SnapScroller, GlidesToItsPanelAndSettlesThere) {
  engine::SnapScroller s;
  for (int i = 0; i < 15; ++i) // the glide time
    s.update(3, kDt);
  EXPECT_NEAR(s.position(), 3.0f * 0.95f, 0.1f);
  for (int i = 0; i < 60; ++i)
    s.update(3, kDt);
  EXPECT_FLOAT_EQ(s.position(), 3.0f);
}

TEST(SnapScroller, ASlowDragSettlesOnTheNearestPanelAndAFlickMovesOnOne) {
  struct Case {
    float dragPerFrame; // panels
    int frames;
    int settles;
  } cases[] = {
      {0.01f, 30, 0}, // 0.3 of a panel, slowly: back to panel 0
      {0.02f, 30, 1}, // 0.6, slowly: on to panel 1
      {0.05f, 4, 1},  // 0.2 but quick (3 panels a second): a flick to the next
      {-0.05f, 4, 0}, // a flick backwards from the first panel stays at the first
      {0.5f, 12, 4},  // far and fast: stops at the last of five
  };
  for (const Case& c : cases) {
    engine::SnapScroller s;
    s.grab();
    for (int i = 0; i < c.frames; ++i) {
      s.drag(c.dragPerFrame);
      s.track(kDt);
    }
    EXPECT_EQ(s.release(5), c.settles) << c.dragPerFrame << " x " << c.frames;
  }
  // While held, the list does not glide.
  engine::SnapScroller held;
  held.grab();
  held.drag(0.4f);
  held.track(kDt);
  held.update(0, 1.0f);
  EXPECT_FLOAT_EQ(held.position(), 0.4f);
}

TEST(WheelTurning, FollowsThePointerRoundItsCentreUpToItsLockAndReturns) {
  engine::WheelTurning w(270, 540);
  const glm::vec2 centre{100, 100};
  w.grab({100, 0}, centre);   // the top of the wheel
  w.drag({200, 100}, centre); // a quarter turn clockwise
  EXPECT_NEAR(w.angle(), 90.0f, 0.01f);
  EXPECT_NEAR(w.steering(), -1.0f / 3.0f, 1e-4f); // right
  for (glm::vec2 p :
       {glm::vec2{100, 200}, glm::vec2{0, 100}, glm::vec2{100, 0}, glm::vec2{200, 100}})
    w.drag(p, centre);
  EXPECT_FLOAT_EQ(w.angle(), 270.0f); // held at the lock
  w.drag({101, 101}, centre);         // over the hub: no turn
  EXPECT_FLOAT_EQ(w.angle(), 270.0f);
  w.update(1.0f);
  EXPECT_FLOAT_EQ(w.angle(), 270.0f); // held: no return
  w.release();
  w.update(0.25f);
  EXPECT_NEAR(w.angle(), 135.0f, 0.01f);
  w.update(1.0f);
  EXPECT_FLOAT_EQ(w.angle(), 0.0f);
  // Anticlockwise turns left.
  w.grab({100, 0}, centre);
  w.drag({0, 100}, centre);
  EXPECT_NEAR(w.steering(), 1.0f / 3.0f, 1e-4f);
}

} // namespace
