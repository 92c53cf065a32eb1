// Behaviours describe their fields in declared order and their operations by name; statics
// are reachable by name through the registry.

#include "support/TestRuntime.h"

#include "engine/Slot.h"
#include "platform/Widgets.h"

#include <gtest/gtest.h>

namespace {

// Has a field of each kind the tests name: references to an object, a component and an asset, two
// lists, a number, a flag and a text. calls, lastSeconds, lastText and routineRan are left out of
// describe and only record which operations ran.
class Sample : public Behaviour {
public:
  static inline int levelNO = 0;
  Ref<SceneObject> drivingCamObject;
  List<float> levelTime;
  List<int> orbitXval;
  float totalTime = 0;
  bool arrowcontrol = true;
  std::string name;
  Ref<Image> healthBarImage;
  Ref<Sprite> driveSprite;
  int calls = 0;
  float lastSeconds = 0;
  std::string lastText;
  bool routineRan = false;

  void pause() { ++calls; }
  void UpdateLevelTimer(float s) { lastSeconds = s; }
  void setName(std::string text) { lastText = text; }
  // Suspends at the wait, so routineRan turns true only once two seconds have passed.
  TimedRoutine fff() {
    co_await seconds(2);
    routineRan = true;
  }
  // The calls chain, and their order is the order in which a visitor sees the fields;
  // FieldsInDeclaredOrderWithTheirKinds compares it exactly.
  void describe(Fields& f) override {
    f("drivingCamObject", drivingCamObject)("levelTime", levelTime)("orbitXval", orbitXval)(
        "totalTime", totalTime)("arrowcontrol", arrowcontrol)("name", name)(
        "healthBarImage", healthBarImage)("driveSprite", driveSprite);
    f.op("pause", &Sample::pause)
        .op("UpdateLevelTimer", &Sample::UpdateLevelTimer)
        .op("setName", &Sample::setName)
        .op("fff", &Sample::fff);
  }
};

// A visitor that notes each field as name:kind in visiting order and keeps a copy of each
// operation, so tests can call them after describe has returned.
class Collect : public Fields {
public:
  using Fields::Fields;
  std::vector<std::string> fields;
  std::map<std::string, Operation> ops;

protected:
  void visitField(std::string_view n, FieldSlot& slot) override {
    fields.push_back(std::string(n) + ":" + engine::Slot(slot).typeName());
  }
  void visitOperation(std::string_view n, const Operation& op) override {
    ops.emplace(std::string(n), op);
  }
};

TEST(Reflection, FieldsInDeclaredOrderWithTheirKinds) {
  test::TestRuntime t;
  t.scenes.add("s", [](engine::Scene& s) { s.create("A").addBehaviour<Sample>(); });
  t.begin();
  auto& b = *t.find("A").behaviour<Sample>();
  Collect c(b);
  b.describe(c);
  EXPECT_EQ(c.fields,
            (std::vector<std::string>{
                "drivingCamObject:scene object", "levelTime:list of number",
                "orbitXval:list of integer", "totalTime:number", "arrowcontrol:flag", "name:text",
                "healthBarImage:Image component", "driveSprite:Sprite asset"}));
}

TEST(Reflection, OperationsByNameWithOneArgumentOrARoutine) {
  test::TestRuntime t;
  t.scenes.add("s", [](engine::Scene& s) { s.create("A").addBehaviour<Sample>(); });
  t.begin();
  auto& b = *t.find("A").behaviour<Sample>();
  Collect c(b);
  b.describe(c);
  c.ops.at("pause").call({});
  EXPECT_EQ(c.ops.at("UpdateLevelTimer").arg, ArgKind::Number);
  c.ops.at("UpdateLevelTimer").call(59.6f);
  EXPECT_EQ(c.ops.at("setName").arg, ArgKind::Text);
  c.ops.at("setName").call(std::string("koko"));
  c.ops.at("fff").call({}); // starts the routine, owned by the behaviour
  EXPECT_EQ(b.calls, 1);
  EXPECT_FLOAT_EQ(b.lastSeconds, 59.6f);
  EXPECT_EQ(b.lastText, "koko");
  EXPECT_EQ(t.scene().routines().waiting(), 1u);
  // Lets the two-second wait in fff end; until then the routine counts as waiting.
  t.wait(2);
  EXPECT_TRUE(b.routineRan);
}

TEST(Reflection, SlotsReadAndWriteFieldsAndBindReferences) {
  test::TestRuntime t;
  t.scenes.add("s", [](engine::Scene& s) {
    s.create("A").addBehaviour<Sample>();
    s.create("Gauge").add<Image>();
  });
  t.begin();
  auto& b = *t.find("A").behaviour<Sample>();
  // Writes through the slots while describe runs; fields with other names are left as they are.
  struct Fill : Fields {
    SceneObject* gauge;
    SceneObject* self;
    Fill(Behaviour& bh, SceneObject* g, SceneObject* s) : Fields(bh), gauge(g), self(s) {}
    void visitField(std::string_view n, FieldSlot& field) override {
      const engine::Slot slot(field);
      if (n == "totalTime") slot.setNumber(12.5);
      if (n == "levelTime") {
        // The list starts empty, so it must be resized before element 1, its second, can be
        // written.
        slot.resize(2);
        slot.element(1)->setNumber(90);
      }
      if (n == "healthBarImage") {
        EXPECT_FALSE(slot.bindObject(self)); // no Image there
        EXPECT_TRUE(slot.bindObject(gauge));
      }
    }
  } fill(b, &t.find("Gauge"), &t.find("A"));
  b.describe(fill);
  EXPECT_FLOAT_EQ(b.totalTime, 12.5f);
  EXPECT_FLOAT_EQ(b.levelTime[1], 90.0f);
  // The reference is to the Image component, whose object must be Gauge and not A.
  EXPECT_EQ(&b.healthBarImage->object(), &t.find("Gauge"));
}

TEST(Reflection, StaticsAndClassNamesThroughTheRegistry) {
  engine::ClassRegistry registry;
  registry.add<Sample>("Sample");
  // The registry finds the static by the two strings given here, not by its C++ class: the
  // variable belongs to Sample but is registered under LevelSelection. The slot works on the
  // variable itself: the 3 assigned after registration is read, and the 4 written arrives in it.
  registry.addStatic("LevelSelection", "levelNO", Sample::levelNO);
  Sample::levelNO = 3;
  auto slot = registry.staticSlot("LevelSelection", "levelNO");
  ASSERT_TRUE(slot);
  EXPECT_EQ(slot->number(), 3.0);
  slot->setNumber(4);
  EXPECT_EQ(Sample::levelNO, 4);
  EXPECT_FALSE(registry.staticSlot("LevelSelection", "nope"));
  EXPECT_EQ(registry.nameOf(typeid(Sample)), "Sample");
  EXPECT_TRUE(registry.create("Sample"));
  EXPECT_FALSE(registry.create("Unknown"));
  // The static outlives this test, so it is set back for others in the same process.
  Sample::levelNO = 0;
}

} // namespace
