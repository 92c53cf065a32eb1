// Wake once, start once before the first tick, enable and disable on every activation change,
// the behaviour's own enabled flag.

#include "support/TestRuntime.h"

#include <gtest/gtest.h>

namespace {

struct Counts {
  int wake = 0, enable = 0, start = 0, tick = 0, disable = 0;
};

class Counter : public Behaviour {
public:
  Counts n;
  // Not owned. When set, several counters write to one list, a plain name for an enable and a name
  // with "-" for a disable, so the list must outlive them.
  std::vector<std::string>* order = nullptr;
  void wake() override { ++n.wake; }
  void onEnable() override {
    ++n.enable;
    if (order) order->push_back(object().name());
  }
  void start() override { ++n.start; }
  void tick() override { ++n.tick; }
  void onDisable() override {
    ++n.disable;
    if (order) order->push_back("-" + object().name());
  }
};

TEST(Lifecycle, WakeAndStartOnceEnableOnEveryActivation) {
  test::TestRuntime t;
  t.scenes.add("s", [](engine::Scene& s) { s.create("A").addBehaviour<Counter>(); });
  t.begin();
  auto& c = *t.find("A").behaviour<Counter>();
  EXPECT_EQ(c.n.wake, 1);
  EXPECT_EQ(c.n.start, 1);
  EXPECT_EQ(c.n.tick, 1); // frame 0 ticks after its start

  // Each round hides for two frames and shows for one, so three rounds add three ticks and bring
  // enables to 1 + 3 = 4, with three disables.
  for (int round = 0; round < 3; ++round) {
    hide(t.find("A"));
    t.frames(2);
    show(t.find("A"));
    t.frames(1);
  }
  EXPECT_EQ(c.n.wake, 1);
  EXPECT_EQ(c.n.start, 1);
  EXPECT_EQ(c.n.enable, 4);
  EXPECT_EQ(c.n.disable, 3);
  EXPECT_EQ(c.n.tick, 1 + 3); // no ticks while hidden
}

TEST(Lifecycle, AnObjectLoadedInactiveWakesWhenFirstActivated) {
  test::TestRuntime t;
  t.scenes.add("s", [](engine::Scene& s) {
    // The level alone is created inactive. The zone's own flag stays on, so showing the parent is
    // enough to wake it.
    auto& level = s.create("Level", nullptr, false);
    s.create("Zone", &level).addBehaviour<Counter>();
  });
  t.begin();
  auto& c = *t.find("Level/Zone").behaviour<Counter>();
  EXPECT_EQ(c.n.wake, 0);
  t.frames(5);
  EXPECT_EQ(c.n.start, 0);

  show(t.find("Level"));
  EXPECT_EQ(c.n.wake, 1); // at once, during the activation
  EXPECT_EQ(c.n.enable, 1);
  EXPECT_EQ(c.n.start, 0); // start waits for the start phase of the next frame
  t.frames(1);
  EXPECT_EQ(c.n.start, 1);
  EXPECT_EQ(c.n.tick, 1);
}

TEST(Lifecycle, ParentsEnableBeforeChildrenAndDisableAfterThem) {
  // Declared before the runtime so that it is destroyed after it; the counters hold its address.
  std::vector<std::string> order;
  test::TestRuntime t;
  t.scenes.add("s", [&](engine::Scene& s) {
    auto& root = s.create("Root");
    auto& a = s.create("A", &root);
    s.create("A1", &a);
    s.create("B", &root);
    for (auto* o : {&root, &a, a.children()[0], root.children()[1]})
      o->addBehaviour<Counter>().order = &order;
  });
  t.begin();
  EXPECT_EQ(order, (std::vector<std::string>{"Root", "A", "A1", "B"}));
  order.clear();
  hide(t.find("Root"));
  // Depth first with each parent after its children, which is not the enable order reversed: that
  // would give B, A1, A, Root.
  EXPECT_EQ(order, (std::vector<std::string>{"-A1", "-A", "-B", "-Root"}));
}

TEST(Lifecycle, OwnEnabledFlag) {
  test::TestRuntime t;
  t.scenes.add("s", [](engine::Scene& s) { s.create("A").addBehaviour<Counter>(); });
  t.begin();
  auto& c = *t.find("A").behaviour<Counter>();
  // The disable hook runs inside this call: its count is checked before another frame.
  c.setEnabled(false);
  EXPECT_EQ(c.n.disable, 1);
  t.frames(3);
  EXPECT_EQ(c.n.tick, 1);
  c.setEnabled(true);
  EXPECT_EQ(c.n.enable, 2);
  t.frames(1);
  EXPECT_EQ(c.n.tick, 2);

  // Disabled behaviour on an object that is hidden and shown again: no enable.
  c.setEnabled(false);
  // Enabling needs both the flag and an active object. The flag is off here, so showing the object
  // leaves the count at 2.
  hide(t.find("A"));
  show(t.find("A"));
  EXPECT_EQ(c.n.enable, 2);
}

TEST(Lifecycle, BehaviourDisabledAtLoadStartsWhenFirstEnabled) {
  test::TestRuntime t;
  t.scenes.add("s",
               [](engine::Scene& s) { s.create("A").addBehaviour<Counter>().setEnabled(false); });
  t.begin();
  auto& c = *t.find("A").behaviour<Counter>();
  EXPECT_EQ(c.n.wake, 1); // wakes although disabled
  EXPECT_EQ(c.n.start, 0);
  // Waking depends on the object being active, starting also on the flag, so start waits for this
  // call and then for the next frame.
  c.setEnabled(true);
  t.frames(1);
  EXPECT_EQ(c.n.start, 1);
}

class HidesItselfOnEnable : public Behaviour {
public:
  void onEnable() override { hide(object()); }
};

TEST(Lifecycle, AHookThatHidesItsObjectStopsTheActivationWalk) {
  test::TestRuntime t;
  t.scenes.add("s", [](engine::Scene& s) {
    auto& a = s.create("A", nullptr, false);
    // Must be added before the Counter: its hook hides the object before the Counter is reached,
    // so the Counter's enable stays 0 and the child is not woken.
    a.addBehaviour<HidesItselfOnEnable>();
    a.addBehaviour<Counter>();
    s.create("Child", &a).addBehaviour<Counter>();
  });
  t.begin();
  show(t.find("A"));
  EXPECT_FALSE(t.find("A").activeInHierarchy());
  EXPECT_EQ(t.find("A").behaviour<Counter>()->n.enable, 0);
  EXPECT_EQ(t.find("A/Child").behaviour<Counter>()->n.wake, 0);
}

TEST(Lifecycle, RemovalForGoodHappensAtTheEndOfTheFrame) {
  test::TestRuntime t;
  t.scenes.add("s", [](engine::Scene& s) {
    auto& a = s.create("A");
    a.addBehaviour<Counter>();
    s.create("B", &a);
  });
  t.begin();
  // Taken before the removal and pointing at the child, to show that removing A ends B too and
  // that references to B notice.
  Ref<SceneObject> child = t.find("A/B");
  auto& c = *t.find("A").behaviour<Counter>();
  t.find("A").removeForGood();
  EXPECT_TRUE(t.find("A").activeInHierarchy()); // still there for the rest of the frame
  t.frames(1);
  EXPECT_EQ(c.n.disable, 1);
  EXPECT_EQ(t.scene().find("A"), nullptr);
  EXPECT_FALSE(child); // references to it read as gone
  EXPECT_THROW(*child, MissingReference);
}

class ShowsItselfOnDisable : public Counter {
public:
  void onDisable() override {
    // Counts the disable first, then tries to show the object while it is still being disabled.
    Counter::onDisable();
    show(object());
  }
};

TEST(Lifecycle, ADisableHookCannotBringARemovedObjectBack) {
  test::TestRuntime t;
  t.scenes.add("s", [](engine::Scene& s) { s.create("A").addBehaviour<ShowsItselfOnDisable>(); });
  t.begin();
  SceneObject& a = t.find("A");
  auto& c = *a.behaviour<ShowsItselfOnDisable>();
  a.removeForGood();
  t.frames(1);
  EXPECT_TRUE(a.removed());
  EXPECT_FALSE(a.activeInHierarchy());
  // The 1 comes from loading. Had the show() in the hook worked, this would be 2.
  EXPECT_EQ(c.n.enable, 1);
  EXPECT_EQ(c.n.disable, 1);
}

} // namespace
