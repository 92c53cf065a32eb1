// The traffic-rule checkpoints by tag, on the test course of tests/fixtures/traffic: the bus is
// put into one zone of each kind and the table says what follows and when, and whether the zone
// then reacts no more.

#include "app/Game.h"
#include "engine/physics/BulletPhysics.h"

#include "platform/Behaviour.h"
#include "platform/Physics.h"
#include "support/SourceTree.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

namespace {

std::filesystem::path trafficFixture() {
  return test::fixture("traffic");
}

struct Checkpoint {
  const char* zone; // under Levels/L0/Zones
  const char* tag;
  bool firesOnce;    // its box collider is off once the bus is in
  const char* shown; // the object that shows in answer
  double after;      // seconds after entry
};

std::ostream& operator<<(std::ostream& out, const Checkpoint& c) {
  return out << c.tag;
}

const Checkpoint kCheckpoints[] = {
    {"TurnLeftHint", "turnleft", false, "Canvas/LeftHint", 0},
    {"TurnRightHint", "turnRIGHT", false, "Canvas/RightHint", 0},
    {"Complete", "Complete", true, "Canvas/Victory", 3},
    {"RuleCheck", "RULECHCK", true, "Canvas/Board", 3},
    {"Fail", "FAIL", true, "Canvas/Lose", 1},
    // Judged at entry (the indicator is off: wrong), disabled on leaving.
    {"RightOff", "rightindicator", false, "Canvas/Warnings/Warning0", 0},
    {"ZebraNotice", "zebramaasge", true, "Canvas/ZebraHint", 0},
    {"Zebra", "zebracrossing", true, "Canvas/ZebraGo", 0.2},
    {"FailJust", "failjust", false, "Canvas/Lose", 0},
    {"Animals", "ANIMALCROSS", true, "Levels/L0/Path/Stage1", 20},
    {"BothIndicators", "WARNINGBOTHINDICATOR", false, "Canvas/BothHint", 0},
    {"Refuel", "refuel", false, "Canvas/FuelPanel", 2},
    {"RailCrossing", "TRAINpHATAK", true, "Levels/L0/Path/Stage0/Train", 1},
};

class CheckpointByTag : public ::testing::TestWithParam<Checkpoint> {
protected:
  std::unique_ptr<app::Game> game;

  void SetUp() override {
    app::Options options;
    options.headless = true;
    options.assets = trafficFixture().string();
    options.scene = "Traffic rule";
    options.level = 0;
    std::string error;
    game = app::makeGame(options, stderr, error);
    ASSERT_TRUE(game) << error;
    ASSERT_TRUE(game->begin(options));
  }

  SceneObject& find(const std::string& path) {
    SceneObject* o = game->runtime->scene()->find(path);
    if (!o) throw std::runtime_error("no object " + path);
    return *o;
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i)
      game->runtime->runFrame(1.0 / 60.0);
  }
  void wait(double seconds) { frames(static_cast<int>(std::lround(seconds * 60.0))); }
  void putBusAt(const std::string& path) {
    SceneObject& to = find(path);
    game->bullet->teleport(find("Vehicles/Bus0"), to.position(), to.rotation());
  }
};

TEST_P(CheckpointByTag, AnswersInTimeAndFiresOnceOrEveryTime) {
  const Checkpoint& c = GetParam();
  const std::string zonePath = std::string("Levels/L0/Zones/") + c.zone;
  SceneObject& zone = find(zonePath);
  ASSERT_EQ(zone.tag(), c.tag);
  SceneObject& shown = find(c.shown);
  wait(1);
  ASSERT_FALSE(shown.activeInHierarchy());

  putBusAt(zonePath);
  frames(1); // the step that sees the bus inside; its report is delivered in this frame
  if (c.after > 0) {
    wait(c.after - 1.0 / 60.0);
    EXPECT_FALSE(shown.activeInHierarchy()) << "too early";
    frames(1);
  }
  EXPECT_TRUE(shown.activeInHierarchy());
  EXPECT_EQ(zone.get<BoxCollider>()->enabled, !c.firesOnce);
}

std::string zoneName(const ::testing::TestParamInfo<Checkpoint>& param) {
  return param.param.zone;
}

INSTANTIATE_TEST_SUITE_P(Traffic, CheckpointByTag, ::testing::ValuesIn(kCheckpoints), zoneName);

} // namespace
