// Timed routines: exact waits at a fixed step, wait 0, ownership, stopping on deactivation and
// unload, copies side by side, failures in steps.

#include "support/TestRuntime.h"

#include <gtest/gtest.h>

namespace {

// Drives timed coroutines frame by frame and checks what their steps logged. Stepper's routines
// append a name and the clock's time to steps through mark, and the fixture puts one Stepper on
// each of two objects, begins the scene and keeps pointers to both. A test starts a routine,
// advances a chosen number of frames of 1/60 s, then compares the log, the fault list or the count
// of waiting routines. A name absent from the log shows that the routine stopped before that step.
class Stepper : public Behaviour {
public:
  std::vector<std::pair<std::string, double>> steps;
  // No test assigns this reference, so show(missing) fails there and the mark after it is not
  // reached.
  Ref<SceneObject> missing;

  void mark(const std::string& what) { steps.emplace_back(what, clock().time()); }

  // Started at time 0 with tag "x", it logs x1 at 0, x2 at 0.5 s and x3 at 3.5 s, since the second
  // wait counts from the end of the first.
  TimedRoutine timeline(std::string tag) {
    mark(tag + "1");
    co_await seconds(0.5);
    mark(tag + "2");
    co_await seconds(3);
    mark(tag + "3");
  }
  TimedRoutine zeroWait() {
    mark("a");
    co_await seconds(0);
    mark("b");
  }
  TimedRoutine failsInSecondStep() {
    mark("before");
    co_await seconds(1);
    mark("step2");
    show(missing);
    mark("unreachable");
  }
  TimedRoutine failsAtOnce() {
    show(missing);
    co_await seconds(1);
    mark("unreachable");
  }
  void operationStartingAFailingRoutine() {
    startRoutine(failsAtOnce());
    mark("after start");
  }
  void describe(Fields& f) override { f("missing", missing); }
};

struct RoutineFixture : ::testing::Test {
  test::TestRuntime t;
  Stepper* a = nullptr;
  Stepper* b = nullptr;
  // The scene has to be registered before begin(), and its objects can be looked up only
  // afterwards. The fixture borrows a and b from the scene and does not own them.
  void SetUp() override {
    t.scenes.add("s", [](engine::Scene& s) {
      s.create("Controller").addBehaviour<Stepper>();
      s.create("Vehicle").addBehaviour<Stepper>();
    });
    t.begin();
    a = t.find("Controller").behaviour<Stepper>();
    b = t.find("Vehicle").behaviour<Stepper>();
  }
  std::vector<std::string> names(const Stepper& s) {
    std::vector<std::string> out;
    for (auto& [n, time] : s.steps)
      out.push_back(n);
    return out;
  }
};

TEST_F(RoutineFixture, WaitsEndInTheFirstFrameAtOrPastTheirTime) {
  a->startRoutine(a->timeline("x"));
  ASSERT_EQ(a->steps.size(), 1u); // the first step runs at once
  t.frames(29);
  EXPECT_EQ(a->steps.size(), 1u);
  t.frames(1); // frame 30: 0.5 s
  ASSERT_EQ(a->steps.size(), 2u);
  EXPECT_DOUBLE_EQ(a->steps[1].second, 0.5);
  t.frames(180); // 3 s more
  ASSERT_EQ(a->steps.size(), 3u);
  EXPECT_NEAR(a->steps[2].second, 3.5, 1e-9);
}

TEST_F(RoutineFixture, LongTimelinesStayExact) {
  // 55.8 s at 1/60 s is frame 3348 exactly.
  a->startRoutine([](Stepper& s) -> TimedRoutine {
    co_await seconds(55.8);
    s.mark("end");
  }(*a));
  t.frames(3347);
  // Frame 3347 is at about 55.783 s, so a wait that ended one frame early through rounding would
  // fail here.
  EXPECT_TRUE(a->steps.empty());
  t.frames(1);
  ASSERT_EQ(a->steps.size(), 1u);
  EXPECT_EQ(t.runtime->clock().frameCount(), 3348u);
}

TEST_F(RoutineFixture, AZeroWaitResumesInTheNextFrame) {
  a->startRoutine(a->zeroWait());
  EXPECT_EQ(names(*a), (std::vector<std::string>{"a"}));
  t.frames(1);
  EXPECT_EQ(names(*a), (std::vector<std::string>{"a", "b"}));
}

TEST_F(RoutineFixture, CopiesOfOneRoutineRunSideBySide) {
  a->startRoutine(a->timeline("p"));
  t.frames(15);
  a->startRoutine(a->timeline("q"));
  // The second copy starts 15 frames after the first: p resumes at frames 30 and 210, q at 45 and
  // 225, which is the last frame run here.
  t.frames(15 + 15 + 180);
  EXPECT_EQ(names(*a), (std::vector<std::string>{"p1", "q1", "p2", "q2", "p3", "q3"}));
}

TEST_F(RoutineFixture, DeactivatingTheOwnerEndsItsRoutinesForGood) {
  // The controller's routine called from the vehicle belongs to whoever started it.
  b->startRoutine(a->timeline("owned-by-vehicle"));
  a->startRoutine(a->timeline("owned-by-controller"));
  // Both routines are still in their first wait of 30 frames when the vehicle is hidden, so each
  // has logged one name.
  t.frames(10);
  hide(t.find("Vehicle"));
  t.frames(10);
  show(t.find("Vehicle")); // activating again does not resume it
  t.frames(400);
  EXPECT_EQ(names(*a), (std::vector<std::string>{"owned-by-vehicle1", "owned-by-controller1",
                                                 "owned-by-controller2", "owned-by-controller3"}));
  EXPECT_EQ(t.scene().routines().waiting(), 0u);
}

TEST_F(RoutineFixture, DeactivatingAParentEndsTheRoutinesBelowIt) {
  t.scenes.add("nested", [](engine::Scene& s) {
    auto& level = s.create("Level");
    s.create("Zone", &level).addBehaviour<Stepper>();
  });
  t.runtime->load("nested");
  t.frames(1);
  auto* zone = t.find("Level/Zone").behaviour<Stepper>();
  zone->startRoutine(zone->timeline("z"));
  hide(t.find("Level"));
  // The full timeline needs 210 frames, so 300 would show a routine that had survived its parent's
  // deactivation.
  t.frames(300);
  EXPECT_EQ(names(*zone), (std::vector<std::string>{"z1"}));
}

TEST_F(RoutineFixture, TheStepUnderWayFinishes) {
  b->startRoutine([](Stepper& self, SceneObject& vehicle) -> TimedRoutine {
    co_await seconds(1);
    hide(vehicle); // the step goes on to its end
    self.mark("same step");
    co_await seconds(1);
    self.mark("next step");
  }(*b, t.find("Vehicle")));
  t.frames(200);
  EXPECT_EQ(names(*b), (std::vector<std::string>{"same step"}));
}

TEST_F(RoutineFixture, ARoutineOnAnInactiveObjectDoesNotStart) {
  hide(t.find("Vehicle"));
  b->startRoutine(b->zeroWait());
  EXPECT_TRUE(b->steps.empty());
  ASSERT_EQ(t.faults().size(), 1u);
  EXPECT_NE(t.faults()[0].find("Stepper.zeroWait not started"), std::string::npos) << t.faults()[0];
}

TEST_F(RoutineFixture, AFailingStepEndsThatRoutineOnly) {
  a->startRoutine(a->failsInSecondStep());
  a->startRoutine(a->timeline("other"));
  // The failing routine logs step2 at frame 60, between other2 at frame 30 and other3 at frame
  // 210, so the order also proves that the second routine outlives the failure.
  t.frames(400);
  EXPECT_EQ(names(*a), (std::vector<std::string>{"before", "other1", "other2", "step2", "other3"}));
  ASSERT_EQ(t.faults().size(), 1u);
  EXPECT_NE(t.faults()[0].find("Stepper.failsInSecondStep"), std::string::npos) << t.faults()[0];
  EXPECT_NE(t.faults()[0].find("missing"), std::string::npos);
}

TEST_F(RoutineFixture, AFailureInTheFirstStepDoesNotStopTheStarter) {
  a->operationStartingAFailingRoutine();
  EXPECT_EQ(names(*a), (std::vector<std::string>{"after start"}));
  t.frames(100);
  EXPECT_EQ(names(*a), (std::vector<std::string>{"after start"}));
}

TEST_F(RoutineFixture, UnloadingTheSceneDiscardsItsRoutines) {
  t.scenes.add("other", [](engine::Scene& s) { s.create("X"); });
  std::weak_ptr<int> alive;
  {
    auto token = std::make_shared<int>(1);
    alive = token;
    // The token is passed as a parameter and not captured: parameters are copied into the
    // coroutine's frame, while captures would live in the temporary lambda and die with it.
    a->startRoutine([]([[maybe_unused]] std::shared_ptr<int> held, Stepper& s) -> TimedRoutine {
      co_await seconds(10);
      s.mark("never");
    }(token, *a));
  }
  // The block's own token is gone, so the waiting routine's copy is what keeps the count above
  // zero.
  EXPECT_FALSE(alive.expired());
  t.runtime->load("other");
  t.frames(1);
  EXPECT_TRUE(alive.expired()); // the routine's frame (and what it held) is gone
}

TEST_F(RoutineFixture, CallAfterRunsOnceAtItsTime) {
  int calls = 0;
  double at = 0;
  a->callAfter(2.7, [&] {
    ++calls;
    at = t.now();
  });
  // 2.7 s is frame 162; the frames up to 600 would reveal a second call.
  t.frames(600);
  EXPECT_EQ(calls, 1);
  EXPECT_NEAR(at, 2.7, 1e-9);
}

} // namespace
