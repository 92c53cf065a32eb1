// The corner map turns with its target: roads, zone markers and the arrow in screen pixels.

#include "support/TestRuntime.h"

#include "engine/ui/MinimapView.h"
#include "engine/vehicles/RoadGraph.h"

#include "platform/Minimap.h"
#include "platform/Physics.h"

#include <gtest/gtest.h>

namespace {

struct Extent {
  glm::vec2 min{1e9f}, max{-1e9f};
};

Extent extentOf(const std::vector<engine::Vertex2D>& v, engine::Rgba8 colour) {
  Extent e;
  for (const auto& p : v)
    if (p.colour == colour) {
      e.min = glm::min(e.min, p.position);
      e.max = glm::max(e.max, p.position);
    }
  return e;
}

struct Map : ::testing::Test {
  test::TestRuntime t;
  void SetUp() override {
    t.scenes.add("level", [](engine::Scene& s) {
      auto& road = s.create("Road").add<engine::RoadGraph>();
      road.nodes = {Vec3(0, 0, 0), Vec3(0, 0, 100)};
      road.edges = {{0, 1}};
      road.width = 8;
      auto& pick = s.create("Pick");
      pick.setTag("pickpasnger");
      pick.setPosition(Vec3(0, 0, 40));
      pick.add<BoxCollider>().trigger = true;
      auto& used = s.create("Used");
      used.setPosition(Vec3(0, 0, 30));
      auto& usedZone = used.add<BoxCollider>();
      usedZone.trigger = true;
      usedZone.enabled = false; // a zone that fires no more is not shown
      s.create("Bus").setPosition(Vec3(0, 0, 10));
      s.create("Map").add<Minimap>();
    });
    t.begin();
    t.find("Map").get<Minimap>()->setTarget(t.find("Bus"));
  }
  std::vector<engine::Vertex2D> draw() {
    return engine::minimapTriangles(t.scene(), *t.find("Map").get<Minimap>(), {0, 0, 320, 320});
  }
};

TEST_F(Map, TheRoadAheadRunsUpTheMapAndTheZoneAheadIsAboveTheArrow) {
  const auto v = draw();
  const engine::MinimapLook look;
  // 160 m across 320 pixels: 2 pixels a metre.
  const Extent road = extentOf(v, engine::toRgba8(look.road));
  EXPECT_NEAR(road.min.x, 160 - 8, 0.5f);
  EXPECT_NEAR(road.max.x, 160 + 8, 0.5f);
  EXPECT_NEAR(road.max.y, 160 + 10 * 2, 0.5f); // its start, 10 m behind
  const Extent zone = extentOf(v, engine::toRgba8(engine::zoneColour("pickpasnger")));
  EXPECT_NEAR((zone.min.y + zone.max.y) / 2, 160 - 30 * 2, 0.5f);
  const Extent arrow = extentOf(v, engine::toRgba8(look.arrow));
  EXPECT_LT(arrow.min.y, 160.0f);
  EXPECT_NEAR((arrow.min.x + arrow.max.x) / 2, 160.0f, 0.5f);
  // Only the zone that can still fire.
  int yellow = 0;
  for (const auto& p : v)
    yellow += p.colour == engine::toRgba8(engine::zoneColour("Untagged"));
  EXPECT_EQ(yellow, 0);
}

TEST_F(Map, TurningTheTargetTurnsTheMap) {
  // Facing +x (a quarter turn to the left): the road along +z now runs off to the right.
  t.find("Bus").setRotation(rotationFromDegrees(Vec3(0, 90, 0)));
  const auto v = draw();
  const Extent road = extentOf(v, engine::toRgba8(engine::MinimapLook{}.road));
  EXPECT_NEAR(road.min.y, 160 - 8, 0.5f);
  EXPECT_NEAR(road.max.y, 160 + 8, 0.5f);
  EXPECT_GT(road.max.x, 300.0f);
  // Another target: the map follows it.
  auto& other = t.find("Road");
  t.find("Map").get<Minimap>()->setTarget(other);
  EXPECT_FALSE(draw().empty());
}

TEST_F(Map, RoadsOffTheMapAreLeftOutAndKeptSourcesFollowWhatIsAdded) {
  // A road a kilometre away gives no triangles; the one under the bus still does.
  auto& far = t.scene().create("FarRoad").add<engine::RoadGraph>();
  far.nodes = {Vec3(1000, 0, 0), Vec3(1000, 0, 100)};
  far.edges = {{0, 1}};
  far.width = 8;
  const auto& map = *t.find("Map").get<Minimap>();
  const auto v = engine::minimapTriangles(t.scene(), map, {0, 0, 320, 320});
  for (const auto& p : v)
    EXPECT_LT(p.position.x, 400.0f);
  const Extent road = extentOf(v, engine::toRgba8(engine::MinimapLook{}.road));
  EXPECT_NEAR(road.min.x, 160 - 8, 0.5f);

  // Sources found once stay right while the scene's structure is the same, and a zone made
  // later changes it, so that whoever keeps them looks again.
  const std::uint64_t version = t.scene().structureVersion();
  const engine::MinimapSources sources = engine::minimapSources(t.scene());
  EXPECT_EQ(engine::minimapTriangles(sources, map, {0, 0, 320, 320}).size(), v.size());
  auto& drop = t.scene().create("Drop");
  drop.setTag("Droppasnger");
  drop.setPosition(Vec3(0, 0, 20));
  drop.add<BoxCollider>().trigger = true;
  EXPECT_NE(t.scene().structureVersion(), version);
  const auto again =
      engine::minimapTriangles(engine::minimapSources(t.scene()), map, {0, 0, 320, 320});
  const Extent dropped = extentOf(again, engine::toRgba8(engine::zoneColour("Droppasnger")));
  EXPECT_NEAR((dropped.min.y + dropped.max.y) / 2, 160 - 10 * 2, 0.5f);
}

} // namespace
