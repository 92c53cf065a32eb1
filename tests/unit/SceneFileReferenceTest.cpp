// Fields name objects by path from the scene root, by id, and relative to their own object;
// a component or behaviour field binds to that type on the named object; references may
// point forward; null entries and left-out fields stay empty.

#include "SceneFileTestSupport.h"

#include "engine/EngineAccess.h"

#include "platform/Behaviour.h"
#include "platform/Widgets.h"

#include <gtest/gtest.h>

namespace {

class Peer : public Behaviour {};

class Linker : public Behaviour {
public:
  Ref<SceneObject> last;
  Ref<SceneObject> sign;
  Ref<SceneObject> self;
  Ref<SceneObject> wheel;
  Ref<SceneObject> sibling;
  Ref<Text> label;
  Ref<Peer> peer;
  List<Ref<SceneObject>> stops;
  Ref<SceneObject> unset;
  List<float> unsetList;
  std::string title;
  int lane = 0;
  bool careful = false;
  List<float> speeds;

  void describe(Fields& f) override {
    f("last", last)("sign", sign)("self", self)("wheel", wheel)("sibling", sibling)("label", label)(
        "peer", peer)("stops", stops)("unset", unset)("unsetList", unsetList)("title", title)(
        "lane", lane)("careful", careful)("speeds", speeds);
  }
};

TEST(SceneFileReference, ByPathIdRelativeAndForward) {
  test::FileRuntime t;
  t.registry.add<Linker>("Linker");
  t.registry.add<Peer>("Peer");
  ASSERT_TRUE(t.begin(test::sceneFixture("references"))) << testing::PrintToString(t.faults());
  SceneObject& car = t.find("Holder/Car");
  auto& l = *car.behaviour<Linker>();

  EXPECT_EQ(l.last.get(), &t.find("Last")); // by id, built after the linker
  EXPECT_EQ(l.sign.get(), &t.find("World/Road/Sign"));
  EXPECT_EQ(l.self.get(), &car);
  EXPECT_EQ(l.wheel.get(), &t.find("Holder/Car/Body/Wheel"));
  EXPECT_EQ(l.sibling.get(), &t.find("Holder/Other"));
  EXPECT_EQ(l.label.get(), t.find("Last").get<Text>());
  EXPECT_EQ(l.peer.get(), t.find("Last").behaviour<Peer>());

  ASSERT_EQ(l.stops.count(), 3);
  EXPECT_EQ(engine::EngineAccess::items(l.stops)[0].get(), &t.find("World/Road/Sign"));
  EXPECT_FALSE(l.stops.has(1)); // an explicit null is an empty entry
  EXPECT_EQ(engine::EngineAccess::items(l.stops)[2].get(), &t.find("World/Road"));
  EXPECT_FALSE(l.unset); // left out: empty, which fails only when an operation uses it
  EXPECT_TRUE(l.unsetList.empty());

  EXPECT_EQ(l.title, "koko");
  EXPECT_EQ(l.lane, 2);
  EXPECT_TRUE(l.careful);
  ASSERT_EQ(l.speeds.count(), 2);
  EXPECT_FLOAT_EQ(l.speeds[1], 45.5f);
  EXPECT_TRUE(t.faults().empty());
}

} // namespace
