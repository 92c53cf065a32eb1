// The frame order, as engine/Runtime.cpp writes it down: starts, physics with contacts,
// ticks, routines, tweens, late ticks, frame systems, removals and loads, commit.

#include "support/TestRuntime.h"

#include <gtest/gtest.h>

namespace {

std::vector<std::string>* journal = nullptr;

void note(const std::string& what) {
  if (journal) journal->push_back(what);
}

class Recorder : public Behaviour {
public:
  void wake() override { note(object().name() + ".wake"); }
  void onEnable() override { note(object().name() + ".enable"); }
  void start() override {
    note(object().name() + ".start");
    startRoutine(routine());
    tweens().move(object(), Vec3(1, 0, 0), 0.0, Ease::Linear,
                  [this] { note(object().name() + ".tween"); });
  }
  void tick() override { note(object().name() + ".tick"); }
  void lateTick() override { note(object().name() + ".late"); }
  void onDisable() override { note(object().name() + ".disable"); }
  void triggerEntered(SceneObject& other) override {
    note(object().name() + ".entered " + other.name());
  }
  TimedRoutine routine() {
    co_await seconds(0);
    note(object().name() + ".routine");
  }
};

class ContactStepper : public engine::PhysicsStepper {
public:
  void step(engine::Scene& scene, double) override {
    note("physics");
    if (auto* a = scene.find("A"); a && scene.find("Zone"))
      scene.deliverTriggerEntered(*a, *scene.find("Zone"));
  }
};

class NotingSystem : public engine::FrameSystem {
public:
  void afterLateTicks(engine::Scene&) override { note("system"); }
};

class CountingStore : public engine::MemoryPrefStore {
public:
  void commit() override { note("commit"); }
};

TEST(FrameOrder, PhasesRunInTheWrittenOrder) {
  std::vector<std::string> log;
  journal = &log;
  engine::CodeSceneSource scenes;
  scenes.add("one", [](engine::Scene& s) {
    s.create("A").addBehaviour<Recorder>();
    s.create("Zone");
  });
  CountingStore prefs;
  engine::ClassRegistry registry;
  engine::Runtime runtime(scenes, prefs, registry);
  ContactStepper physics;
  runtime.setPhysics(&physics);
  NotingSystem system;
  runtime.addFrameSystem(system);

  ASSERT_TRUE(runtime.begin());
  EXPECT_EQ(log, (std::vector<std::string>{"A.wake", "A.enable"}));
  log.clear();

  runtime.runFrame(1.0 / 60.0); // frame 0: time 0, no physics step yet
  EXPECT_EQ(log, (std::vector<std::string>{"A.start", "A.tick", "A.tween", "A.late", "system",
                                           "commit"}));
  log.clear();

  runtime.runFrame(1.0 / 60.0); // frame 1: one physics step, the zero wait ends
  EXPECT_EQ(log, (std::vector<std::string>{"physics", "A.entered Zone", "A.tick", "A.routine",
                                           "A.late", "system", "commit"}));
  journal = nullptr;
}

TEST(FrameOrder, RemovalAndLoadComeAfterLateTicks) {
  std::vector<std::string> log;
  journal = &log;
  engine::CodeSceneSource scenes;
  scenes.add("one", [](engine::Scene& s) { s.create("A").addBehaviour<Recorder>(); })
      .add("two", [](engine::Scene& s) { s.create("B").addBehaviour<Recorder>(); });
  CountingStore prefs;
  engine::ClassRegistry registry;
  engine::Runtime runtime(scenes, prefs, registry);
  NotingSystem system;
  runtime.addFrameSystem(system);
  runtime.begin();
  runtime.runFrame(1.0 / 60.0);
  log.clear();

  runtime.scene()->find("A")->removeForGood();
  runtime.load("two");
  runtime.runFrame(1.0 / 60.0);
  EXPECT_EQ(log, (std::vector<std::string>{"A.tick", "A.routine", "A.late", "system", "A.disable",
                                           "B.wake", "B.enable", "commit"}));
  EXPECT_EQ(runtime.activeName(), "two");
  log.clear();
  runtime.runFrame(1.0 / 60.0);
  EXPECT_EQ(log.front(), "B.start");
  journal = nullptr;
}

TEST(FrameOrder, PhysicsRunsWholeStepsOfTheFrameTime) {
  int steps = 0;
  struct Count : engine::PhysicsStepper {
    int& n;
    explicit Count(int& c) : n(c) {}
    void step(engine::Scene&, double) override { ++n; }
  } counter(steps);
  test::TestRuntime t;
  t.scenes.add("one", [](engine::Scene& s) { s.create("A"); });
  t.runtime = std::make_unique<engine::Runtime>(t.scenes, t.prefs, t.registry);
  t.runtime->setPhysics(&counter);
  t.runtime->begin();
  t.runtime->runFrame(1.0 / 60.0);
  EXPECT_EQ(steps, 0);
  for (int i = 0; i < 60; ++i)
    t.runtime->runFrame(1.0 / 60.0);
  EXPECT_EQ(steps, 60);
  for (int i = 0; i < 30; ++i)
    t.runtime->runFrame(1.0 / 30.0);
  EXPECT_EQ(steps, 120);
}

} // namespace
