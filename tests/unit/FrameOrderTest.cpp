// The frame order, as engine/Runtime.cpp writes it down: starts, physics with contacts,
// ticks, routines, tweens, late ticks, frame systems, removals and loads, commit, then
// presentation (drawing, the frame's sound changes).

#include "platform/Audio.h"
#include "platform/Sound.h"
#include "platform/Tweens.h"
#include "support/TestRuntime.h"

#include <gtest/gtest.h>

namespace {

// Points at the running test's own log, and the recorders below write through it. Each test sets
// it to null at its end, while its runtime is still alive, so callbacks during teardown write
// nothing and the next test never meets a pointer to a dead vector.
std::vector<std::string>* journal = nullptr;

void note(const std::string& what) {
  if (journal) journal->push_back(what);
}

class Recorder : public Behaviour {
public:
  void wake() override { note(object().name() + ".wake"); }
  void onEnable() override { note(object().name() + ".enable"); }
  // Sets off one routine and one tween, so a single object reaches those two phases as well. Both
  // are begun here but note themselves later, each in its own phase, and only once because start
  // runs once.
  void start() override {
    note(object().name() + ".start");
    startRoutine(routine());
    // A tween of zero length still waits for the tween phase: its callback is noted in the frame
    // that started it, but after that frame's tick.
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
    // A wait of zero seconds still suspends. Started in frame 0, the routine goes on in frame 1,
    // after that frame's tick.
    co_await seconds(0);
    note(object().name() + ".routine");
  }
};

class ContactStepper : public engine::PhysicsStepper {
public:
  // Stands in for collision detection by delivering the contact by hand on each step. The notes
  // therefore show that contacts arrive inside the physics phase, before the ticks. A scene
  // lacking either object gets only the "physics" note.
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

class NotingPresenter : public engine::Presenter {
public:
  void draw(engine::Scene& scene) override { note("draw " + scene.name()); }
};

class NotingOutput : public engine::AudioOutput {
public:
  // Writes one line a frame even when nothing changed, so a quiet frame reads as a bare "audio".
  // Stops are written before starts, which makes a restarted sound read "-Horn +Horn".
  void apply(const engine::AudioFrame& frame) override {
    std::string line = "audio";
    for (auto* s : frame.stops)
      line += " -" + s->object().name();
    for (auto& s : frame.starts)
      line += " +" + s.sound->object().name();
    // to_string gives six decimals and the first four characters are kept, so 0.5 becomes
    // "0.500000" and then "0.50". This cuts rather than rounds, and gives two decimals only for
    // volumes from 0 up to 10.
    for (auto& v : frame.volumes)
      line += " ~" + v.sound->object().name() + "=" + std::to_string(v.volume).substr(0, 4);
    note(line);
  }
};

// Presentation on top of the recording set, as a windowed runner would hand it in.
struct PresentingBackends {
  engine::RecordingBackends recording;
  NotingPresenter presenter;
  NotingOutput output;
  // The returned set points at this struct's own members, so the struct has to outlive the runtime
  // built from it. The tests declare it first for that reason.
  engine::Backends backends() {
    engine::Backends b = recording.backends();
    b.presenter = &presenter;
    b.audioOutput = &output;
    return b;
  }
};

TEST(FrameOrder, PhasesRunInTheWrittenOrder) {
  std::vector<std::string> log;
  journal = &log;
  engine::CodeSceneSource scenes;
  scenes.add("one", [](engine::Scene& s) {
    s.create("A").addBehaviour<Recorder>();
    // Has no behaviour, so it adds no notes of its own and serves only as the other side of the
    // contact.
    s.create("Zone");
  });
  CountingStore prefs;
  engine::ClassRegistry registry;
  PresentingBackends backends;
  // Before the runtime, which tells it when the scene goes as it is destroyed.
  ContactStepper physics;
  engine::Runtime runtime(scenes, prefs, registry, backends.backends());
  runtime.setPhysics(&physics);
  NotingSystem system;
  runtime.addFrameSystem(system);

  ASSERT_TRUE(runtime.begin());
  // Beginning wakes and enables the scene's behaviours, but their start waits for the first frame.
  EXPECT_EQ(log, (std::vector<std::string>{"A.wake", "A.enable"}));
  log.clear();

  runtime.runFrame(1.0 / 60.0); // frame 0: time 0, no physics step yet
  EXPECT_EQ(log, (std::vector<std::string>{"A.start", "A.tick", "A.tween", "A.late", "system",
                                           "commit", "draw one", "audio"}));
  log.clear();

  runtime.runFrame(1.0 / 60.0); // frame 1: one physics step, the zero wait ends
  // Start and tween are gone because they happen once, and the routine takes its place between
  // tick and late tick.
  EXPECT_EQ(log, (std::vector<std::string>{"physics", "A.entered Zone", "A.tick", "A.routine",
                                           "A.late", "system", "commit", "draw one", "audio"}));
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
  PresentingBackends backends;
  engine::Runtime runtime(scenes, prefs, registry, backends.backends());
  NotingSystem system;
  runtime.addFrameSystem(system);
  runtime.begin();
  // Uses up the start and the tween, leaving only the waiting routine to show up in the frame
  // under test.
  runtime.runFrame(1.0 / 60.0);
  log.clear();

  // Both requests are made between frames and only queued. A still gets its tick, routine and late
  // tick in the next frame before it is disabled, and B then wakes in that same frame.
  runtime.scene()->find("A")->removeForGood();
  runtime.load("two");
  runtime.runFrame(1.0 / 60.0);
  // The new scene is drawn: presentation shows what the frame left.
  EXPECT_EQ(log, (std::vector<std::string>{"A.tick", "A.routine", "A.late", "system", "A.disable",
                                           "B.wake", "B.enable", "commit", "draw two", "audio"}));
  EXPECT_EQ(runtime.activeName(), "two");
  log.clear();
  runtime.runFrame(1.0 / 60.0);
  // B was woken during the previous frame, after the starts had passed, so its start opens this
  // one.
  EXPECT_EQ(log.front(), "B.start");
  journal = nullptr;
}

TEST(FrameOrder, PhysicsRunsWholeStepsOfTheFrameTime) {
  int steps = 0;
  // Counts into the test's own variable through a reference, so the total can be read between
  // frames. It is declared before the runtime and so outlives it.
  struct Count : engine::PhysicsStepper {
    int& n;
    explicit Count(int& c) : n(c) {}
    void step(engine::Scene&, double) override { ++n; }
  } counter(steps);
  test::TestRuntime t;
  t.scenes.add("one", [](engine::Scene& s) { s.create("A"); });
  t.runtime =
      std::make_unique<engine::Runtime>(t.scenes, t.prefs, t.registry, t.backends.backends());
  t.runtime->setPhysics(&counter);
  t.runtime->begin();
  t.runtime->runFrame(1.0 / 60.0);
  EXPECT_EQ(steps, 0);
  for (int i = 0; i < 60; ++i)
    t.runtime->runFrame(1.0 / 60.0);
  EXPECT_EQ(steps, 60);
  // Each frame of 1/30 s holds two steps of 1/60 s, so 30 frames add 60 steps to the 60 already
  // counted.
  for (int i = 0; i < 30; ++i)
    t.runtime->runFrame(1.0 / 30.0);
  EXPECT_EQ(steps, 120);
  EXPECT_EQ(t.runtime->droppedPhysicsTime().frames, 0u);
}

TEST(FrameOrder, ASlowFrameRunsAtMostTheCapOfStepsAndCountsTheRest) {
  int steps = 0;
  struct Count : engine::PhysicsStepper {
    int& n;
    explicit Count(int& c) : n(c) {}
    void step(engine::Scene&, double) override { ++n; }
  } counter(steps);
  test::TestRuntime t;
  t.scenes.add("one", [](engine::Scene& s) { s.create("A"); });
  engine::RuntimeOptions options;
  // The most steps one frame may run. Time for whole steps beyond it is dropped and counted, not
  // carried into later frames.
  options.maxPhysicsSteps = 8;
  t.runtime = std::make_unique<engine::Runtime>(t.scenes, t.prefs, t.registry,
                                                t.backends.backends(), options);
  t.runtime->setPhysics(&counter);
  t.runtime->begin();
  t.runtime->runFrame(1.0 / 60.0);
  // A frame of 1.05 s (a breakpoint): 8 steps, 55 whole steps dropped, the rest stays due.
  t.runtime->runFrame(1.05);
  EXPECT_EQ(steps, 8);
  // 1.05 s is 63 steps of 1/60 s; 8 run and 55 are dropped, about 0.917 s. The frames figure
  // counts slow frames, not steps, so it goes up by one.
  EXPECT_NEAR(t.runtime->droppedPhysicsTime().seconds, 55.0 / 60.0, 1e-9);
  EXPECT_EQ(t.runtime->droppedPhysicsTime().frames, 1u);
  // The next frames are ordinary again: no catching up.
  for (int i = 0; i < 10; ++i)
    t.runtime->runFrame(1.0 / 60.0);
  EXPECT_EQ(steps, 18);
  EXPECT_EQ(t.runtime->droppedPhysicsTime().frames, 1u);
  // Exactly the cap is not over it.
  t.runtime->runFrame(8.0 / 60.0);
  // 18 steps so far plus the 8 of this frame, with nothing added to the dropped count.
  EXPECT_EQ(steps, 26);
  EXPECT_EQ(t.runtime->droppedPhysicsTime().frames, 1u);
}

// Makes at most one change to the sounds per tick, so each frame's audio line can be matched to a
// single cause. It needs a Sound on its own object and a first child to hide.
class Jukebox : public Behaviour {
public:
  int frame = 0;
  void tick() override {
    Sound& horn = *object().get<Sound>();
    // The counter goes up after it is read, so the first tick sees 0. Ticks 0 and 7 match no case
    // and leave the sounds alone.
    switch (frame++) {
    case 1:
      horn.play();
      break;
    case 2:
      horn.volume = 0.5f;
      break;
    case 3:
      horn.play(); // played again while playing: starts over
      break;
    case 4:
      // The master volume multiplies each sound's own: Horn goes from 0.5 to 0.25 and Engine,
      // never turned down itself, to 0.50. Both are playing, so both are listed.
      audio().setMasterVolume(0.5f);
      break;
    case 5:
      hide(object().child(0)); // another sound's object goes inactive
      break;
    case 6:
      horn.stop();
      break;
    }
  }
};

TEST(FrameOrder, AudioBookkeepingListsEachFramesStartsStopsAndVolumes) {
  std::vector<std::string> log;
  journal = &log;
  engine::CodeSceneSource scenes;
  scenes.add("one", [](engine::Scene& s) {
    auto& horn = s.create("Horn");
    horn.add<Sound>();
    horn.addBehaviour<Jukebox>();
    // Played while the scene is being built, so its start is reported in frame 0. It loops so that
    // it is still playing when tick 5 hides it.
    auto& engineSound = s.create("Engine", &horn).add<Sound>();
    engineSound.loop = true;
    engineSound.play();
  });
  engine::MemoryPrefStore prefs;
  engine::ClassRegistry registry;
  PresentingBackends backends;
  engine::Runtime runtime(scenes, prefs, registry, backends.backends());
  runtime.begin();
  for (int i = 0; i < 8; ++i)
    runtime.runFrame(1.0 / 60.0);
  // The presenter's draw lines go to the same log, so only the audio lines are kept, one per
  // frame.
  std::vector<std::string> audio;
  for (auto& line : log)
    if (line.starts_with("audio")) audio.push_back(line);
  EXPECT_EQ(audio, (std::vector<std::string>{"audio +Engine", "audio +Horn", "audio ~Horn=0.50",
                                             "audio -Horn +Horn", "audio ~Horn=0.25 ~Engine=0.50",
                                             "audio -Engine", "audio -Horn", "audio"}));
  EXPECT_EQ(runtime.audioBook().frame().playing, 0u);
  // Engine starts once and Horn twice, since playing it again counts as a new start.
  EXPECT_EQ(runtime.audioBook().startsSoFar(), 3u);
  journal = nullptr;
}

} // namespace
