// Routines awaiting routines: the inner one runs to its end as a step of the outer, on the same
// owner; deactivating the owner ends both; a failure inside ends both and is reported under the
// routine that was started.

#include "support/TestRuntime.h"

#include <gtest/gtest.h>

namespace {

class Intro : public Behaviour {
public:
  std::vector<std::pair<std::string, double>> steps;
  Ref<SceneObject> missing;

  void mark(const std::string& what) { steps.emplace_back(what, clock().time()); }

  TimedRoutine tail(std::string tag) {
    mark(tag + ".tail1");
    co_await seconds(2);
    mark(tag + ".tail2");
  }
  TimedRoutine instant() {
    mark("instant");
    co_return;
  }
  TimedRoutine nested() {
    mark("nested1");
    co_await seconds(0.5);
    co_await tail("nested");
    mark("nested2");
  }
  TimedRoutine level2() {
    mark("level2.start");
    co_await seconds(5);
    co_await tail("level2");
    mark("level2.end");
    co_await instant();
    mark("level2.after instant");
    co_await nested();
    mark("level2.done");
  }
  TimedRoutine failingTail() {
    co_await seconds(1);
    mark("failingTail1");
    show(missing);
    mark("unreachable");
  }
  TimedRoutine level3() {
    mark("level3.start");
    co_await failingTail();
    mark("level3.unreachable");
  }
  TimedRoutine failsAtOnce() {
    show(missing);
    co_return;
  }
  TimedRoutine level4() {
    co_await failsAtOnce();
    mark("level4.unreachable");
  }
  void describe(Fields& f) override { f("missing", missing); }
};

struct Composition : ::testing::Test {
  test::TestRuntime t;
  Intro* intro = nullptr;
  void SetUp() override {
    t.scenes.add("s", [](engine::Scene& s) { s.create("Mode").addBehaviour<Intro>(); });
    t.begin();
    intro = t.find("Mode").behaviour<Intro>();
  }
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (auto& [n, time] : intro->steps)
      out.push_back(n);
    return out;
  }
  double timeOf(const std::string& step) const {
    for (auto& [n, time] : intro->steps)
      if (n == step) return time;
    return -1;
  }
};

TEST_F(Composition, AnAwaitedRoutineRunsItsStepsInPlaceAndTheOuterGoesOnAfterIt) {
  const double start = t.now();
  intro->startRoutine(intro->level2());
  EXPECT_EQ(names(), (std::vector<std::string>{"level2.start"}));
  t.wait(10);
  EXPECT_EQ(names(),
            (std::vector<std::string>{"level2.start", "level2.tail1", "level2.tail2", "level2.end",
                                      "instant", "level2.after instant", "nested1", "nested.tail1",
                                      "nested.tail2", "nested2", "level2.done"}));
  // The waits add up as if the steps were written out in one routine.
  EXPECT_NEAR(timeOf("level2.tail1") - start, 5, 1e-9);
  EXPECT_NEAR(timeOf("level2.tail2") - start, 7, 1e-9);
  EXPECT_NEAR(timeOf("instant") - start, 7, 1e-9);
  EXPECT_NEAR(timeOf("nested.tail1") - start, 7.5, 1e-9);
  EXPECT_NEAR(timeOf("level2.done") - start, 9.5, 1e-9);
  EXPECT_EQ(t.scene().routines().waiting(), 0u);
}

TEST_F(Composition, DeactivatingTheOwnerDuringTheInnerRoutineEndsBoth) {
  intro->startRoutine(intro->level2());
  t.wait(6); // inside level2's tail
  ASSERT_EQ(names().back(), "level2.tail1");
  hide(t.find("Mode"));
  t.frames(1);
  EXPECT_EQ(t.scene().routines().waiting(), 0u);
  show(t.find("Mode"));
  t.wait(10);
  EXPECT_EQ(names().back(), "level2.tail1");
  EXPECT_TRUE(t.faults().empty());
}

TEST_F(Composition, AFailureInsideTheInnerRoutineEndsBothAndNamesTheStartedRoutine) {
  intro->startRoutine(intro->level3());
  t.wait(3);
  EXPECT_EQ(names(), (std::vector<std::string>{"level3.start", "failingTail1"}));
  EXPECT_EQ(t.scene().routines().waiting(), 0u);
  ASSERT_EQ(t.faults().size(), 1u);
  const std::string fault = t.faults()[0];
  // Reported once, under the routine that was started, naming the awaited one and the owner.
  EXPECT_TRUE(fault.starts_with("Intro.level3 (in Intro.failingTail, routine of ")) << fault;
  EXPECT_NE(fault.find("Intro on Mode)"), std::string::npos) << fault;
  EXPECT_NE(fault.find("missing"), std::string::npos) << fault;

  // Failing in its first step, before any wait: the outer routine never goes on either.
  intro->startRoutine(intro->level4());
  t.frames(2);
  EXPECT_EQ(t.scene().routines().waiting(), 0u);
  ASSERT_EQ(t.faults().size(), 2u);
  EXPECT_TRUE(t.faults()[1].starts_with("Intro.level4 (in Intro.failsAtOnce")) << t.faults()[1];
  EXPECT_EQ(names().back(), "failingTail1");
}

} // namespace
