// Prefab instances are built from one file: two instances differ in exactly the values their
// overrides change, their handlers link to their own parts, prefabs nest, and materials are
// shared by every shape and across scene loads.

#include "SceneFileTestSupport.h"

#include "engine/EngineAccess.h"

#include "engine/Shape.h"

#include "platform/Animator.h"
#include "platform/Behaviour.h"
#include "platform/Physics.h"
#include "platform/Sound.h"
#include "platform/VehicleKit.h"

#include <gtest/gtest.h>

namespace {

class Handler : public Behaviour {
public:
  float distance = 0;
  Ref<SceneObject> door;
  Ref<SceneObject> game;
  List<Ref<SceneObject>> notes;
  void describe(Fields& f) override {
    f("distance", distance)("door", door)("game", game)("notes", notes);
  }
};

class Livery : public Behaviour {
public:
  Ref<Texture> blue;
  void describe(Fields& f) override { f("blue", blue); }
};

class SceneFilePrefab : public ::testing::Test {
protected:
  void SetUp() override {
    t.registry.add<Handler>("Handler");
    t.registry.add<Livery>("Livery");
    ASSERT_TRUE(t.begin(test::sceneFixture("prefabs"))) << testing::PrintToString(t.faults());
  }
  test::FileRuntime t;
};

TEST_F(SceneFilePrefab, TwoInstancesDifferOnlyInTheirOverrides) {
  SceneObject& a = t.find("Bus A");
  SceneObject& b = t.find("Bus B");
  // Overridden on B.
  EXPECT_TRUE(a.activeSelf());
  EXPECT_FALSE(b.activeSelf());
  EXPECT_EQ(a.localPosition(), Vec3(0, 0, 0));
  EXPECT_EQ(b.localPosition(), Vec3(10, 0, 0));
  EXPECT_FLOAT_EQ(a.behaviour<Handler>()->distance, 8);
  EXPECT_FLOAT_EQ(b.behaviour<Handler>()->distance, 12);
  EXPECT_FLOAT_EQ(a.get<RigidBody>()->mass, 4000);
  EXPECT_FLOAT_EQ(b.get<RigidBody>()->mass, 5000);
  EXPECT_EQ(t.find("Bus A/Body/Door").get<Sound>()->clip->name(), "door");
  EXPECT_EQ(t.find("Bus B/Body/Door").get<Sound>()->clip->name(), "door_b");
  EXPECT_EQ(t.find("Bus A/Body").childCount(), 2);
  ASSERT_EQ(t.find("Bus B/Body").childCount(), 3);
  EXPECT_EQ(t.find("Bus B/Body").child(2).name(), "Mirror");

  // The same on both: from the prefab, not touched by the overrides.
  for (SceneObject* bus : {&a, &b}) {
    SCOPED_TRACE(bus->name());
    EXPECT_EQ(bus->tag(), "Player");
    EXPECT_FLOAT_EQ(bus->get<RigidBody>()->drag, 0.01f); // B's override kept the prefab's drag
    EXPECT_FLOAT_EQ(bus->get<Vehicle>()->maxEngineVolume, 0.9f);
    EXPECT_EQ(bus->components().size(), 2u);
    EXPECT_EQ(bus->behaviours().size(), 1u);
    const std::string base = bus->name() + "/Body";
    EXPECT_TRUE(t.find(base + "/Door").get<Animator>()->getBool("DoorClose"));
    EXPECT_FALSE(t.find(base + "/Note").activeSelf());
    // Each handler links to its own door and note, and to the one controller.
    auto& h = *bus->behaviour<Handler>();
    EXPECT_EQ(h.door.get(), &t.find(base + "/Door"));
    EXPECT_EQ(h.game.get(), &t.find("Controller"));
    ASSERT_EQ(h.notes.count(), 2);
    EXPECT_EQ(engine::EngineAccess::items(h.notes)[0].get(), &t.find(base + "/Note"));
    EXPECT_FALSE(h.notes.has(1));
  }
}

TEST_F(SceneFilePrefab, PrefabsNestAndChildrenOverrideByPath) {
  for (const char* stop : {"Stop 1", "Stop 2"}) {
    SCOPED_TRACE(stop);
    SceneObject& zone = t.find(std::string(stop) + "/Zone");
    EXPECT_EQ(zone.localPosition(), Vec3(0, 0, 3));
    EXPECT_TRUE(zone.get<BoxCollider>()->trigger);
    EXPECT_EQ(zone.child(0).name(), "Marker");
    EXPECT_EQ(zone.child(1).name(), "Figure");
  }
  EXPECT_EQ(t.find("Stop 1/Zone").tag(), "pickpasnger");
  EXPECT_EQ(t.find("Stop 2/Zone").tag(), "Droppasnger");
  EXPECT_TRUE(t.find("Stop 1/Zone/Figure").activeSelf());
  EXPECT_FALSE(t.find("Stop 2/Zone/Figure").activeSelf());
  // World positions follow the instance's own transform.
  const Vec3 zone2 = t.find("Stop 2/Zone").position();
  EXPECT_NEAR(zone2.x, 3.0f, 1e-4);
  EXPECT_NEAR(zone2.z, 90.0f, 1e-4);
}

TEST_F(SceneFilePrefab, MaterialsAreSharedByShapesAndOutliveTheScene) {
  Material* paint = t.find("Bus A/Body").get<engine::Shape>()->material;
  ASSERT_NE(paint, nullptr);
  EXPECT_EQ(paint, t.find("Bus B/Body").get<engine::Shape>()->material);
  EXPECT_EQ(paint->mainTexture()->name(), "livery_red");

  // A livery painted in one scene is still on the material after a reload.
  Texture& blue = *t.find("Controller").behaviour<Livery>()->blue;
  paint->setMainTexture(blue);
  t.runtime->reloadActive();
  t.frames(1);
  Material* again = t.find("Bus A/Body").get<engine::Shape>()->material;
  EXPECT_EQ(again, paint);
  EXPECT_EQ(again->mainTexture(), &blue);
}

} // namespace
