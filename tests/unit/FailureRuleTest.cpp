// A reference or list entry the scene data does not provide stops the operation at that
// step; the steps already done stay done; the rest of the game goes on; logged once.

#include "platform/Widgets.h"
#include "support/TestRuntime.h"

#include <gtest/gtest.h>

namespace {

class Controller : public Behaviour {
public:
  List<Ref<SceneObject>> panel;
  Ref<SceneObject> victory;
  Ref<Text> counter;
  int stepsDone = 0;
  int ticks = 0;

  void complete() {
    show(victory); // step 1
    ++stepsDone;
    show(panel[1]); // step 2: the list has one entry
    ++stepsDone;
  }
  void pause() { show(panel[0]); }
  void tick() override {
    ++ticks;
    counter->setText("x"); // fails every frame
  }
  void describe(Fields& f) override {
    f("panel", panel)("victory", victory)("counter", counter);
    f.op("complete", &Controller::complete).op("pause", &Controller::pause);
  }
};

struct FailureFixture : ::testing::Test {
  test::TestRuntime t;
  Controller* c = nullptr;
  void SetUp() override {
    t.registry.add<Controller>("Controller");
    t.scenes.add("s", [](engine::Scene& s) {
      auto& root = s.create("Controller");
      auto& pausePanel = s.create("Pause", nullptr, false);
      auto& victory = s.create("Victory", nullptr, false);
      auto& ctl = root.addBehaviour<Controller>();
      ctl.panel.push_back(&pausePanel);
      ctl.victory.set(&victory);
    });
    t.begin();
    c = t.find("Controller").behaviour<Controller>();
  }
};

TEST_F(FailureFixture, AMissingEntryStopsExactlyThatStepAndTheNextOperationRuns) {
  engine::Scene& scene = t.scene();
  scene.guarded(*c, "complete", [&] { c->complete(); });
  EXPECT_TRUE(t.find("Victory").activeSelf()); // the step before stays done
  EXPECT_EQ(c->stepsDone, 1);
  scene.guarded(*c, "pause", [&] { c->pause(); });
  EXPECT_TRUE(t.find("Pause").activeSelf());
}

TEST_F(FailureFixture, EachPlaceIsLoggedOnceWithBehaviourOperationAndField) {
  t.frames(10); // the failing tick runs every frame
  EXPECT_EQ(c->ticks, 11);
  t.scene().guarded(*c, "complete", [&] { c->complete(); });
  t.scene().guarded(*c, "complete", [&] { c->complete(); });
  auto faults = t.faults();
  ASSERT_EQ(faults.size(), 2u);
  EXPECT_EQ(faults[0], "Controller.tick on Controller: missing counter (empty)");
  EXPECT_EQ(faults[1], "Controller.complete on Controller: missing panel[1] (list has 1 entry)");
}

TEST(CheckedTypes, ListsAndReferences) {
  List<int> numbers{1, 2};
  numbers.setName("levelTime");
  EXPECT_EQ(numbers[1], 2);
  EXPECT_TRUE(numbers.has(1));
  EXPECT_FALSE(numbers.has(2));
  EXPECT_FALSE(numbers.has(-1));
  try {
    (void)numbers[-1];
    FAIL();
  } catch (const MissingReference& e) {
    EXPECT_EQ(e.field(), "levelTime[-1]");
  }

  List<Ref<SceneObject>> objects;
  objects.setName("Notes");
  objects.resize(2);
  EXPECT_FALSE(objects.has(0));
  EXPECT_THROW(objects[0], MissingReference); // an empty entry is a missing entry

  Ref<SceneObject> empty;
  EXPECT_FALSE(empty);
  EXPECT_EQ(empty.get(), nullptr);
  EXPECT_THROW(show(empty), MissingReference);
}

TEST_F(FailureFixture, MissingChildIsAMissingReference) {
  EXPECT_THROW(t.find("Controller").child(0), MissingReference);
}

} // namespace
