// The autopilot of drive-to: routes that keep to the road graph where a straight line would
// leave it; a drive to a zone 200 m away round one corner, with the ordinary controls, that ends
// in the very frame the zone hears of the vehicle, controls released; a drive to a walled-in
// zone that gives up after its time, saying where the vehicle got to; and, among other road
// users, the gap it keeps to one ahead going its way, standing or moving off, while those
// coming the other way pass.

#include "app/Script.h"
#include "app/VehicleCommands.h"
#include "support/VehicleTestRuntime.h"

#include "engine/vehicles/RoadGraph.h"
#include "engine/vehicles/RoadNetwork.h"
#include "engine/vehicles/RoadUsers.h"
#include "platform/Physics.h"
#include "platform/VehicleKit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sstream>

namespace {

using engine::DrivingInput;
using test::VehicleKind;
using test::VehicleTestRuntime;

// 120 m north (+z), a left turn (to +x), 80 m more to the depot.
engine::RoadNetwork oneTurn() {
  engine::RoadNetwork roads;
  roads.addRoad({{0, 0, -20}, {0, 0, 120}, {100, 0, 120}}, {{0, 1}, {1, 2}}, 12.0f);
  return roads;
}

void expectPoints(const std::vector<Vec3>& found, const std::vector<Vec3>& wanted) {
  ASSERT_EQ(found.size(), wanted.size()) << testing::PrintToString(found.size());
  for (std::size_t i = 0; i < wanted.size(); ++i)
    EXPECT_LT(distance(found[i], wanted[i]), 1e-3f) << "point " << i;
}

TEST(RoadRoutes, KeepToTheRoadWhereAStraightLineWouldLeaveIt) {
  const engine::RoadNetwork roads = oneTurn();
  // Along one road: straight there.
  expectPoints(roads.route({0, 0, 0}, {0, 0, 100}), {{0, 0, 100}});
  // Round the corner: by the corner node.
  expectPoints(roads.route({0, 0, 0}, {80, 0, 120}), {{0, 0, 120}, {80, 0, 120}});
  // From beside the road onto it first, and off again at the end.
  expectPoints(roads.route({-30, 0, 10}, {80, 0, 150}),
               {{0, 0, 10}, {0, 0, 120}, {80, 0, 120}, {80, 0, 150}});
  // A point just off the road: straight, the line stays within a road width.
  expectPoints(roads.route({0, 0, 0}, {7, 0, 60}), {{7, 0, 60}});
  // No roads at all: straight.
  expectPoints(engine::RoadNetwork().route({0, 0, 0}, {50, 0, 50}), {{50, 0, 50}});
}

TEST(RoadRoutes, TakeTheShortestWayAndGoStraightBetweenRoadsThatDoNotMeet) {
  engine::RoadNetwork roads;
  // A square, and a short cut across it by a bend.
  roads.addRoad({{0, 0, 0}, {0, 0, 100}, {100, 0, 100}, {100, 0, 0}, {30, 0, 70}},
                {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {0, 4}, {4, 2}}, 8.0f);
  expectPoints(roads.route({0, 0, -4}, {100, 0, 104}),
               {{0, 0, 0}, {30, 0, 70}, {100, 0, 100}, {100, 0, 104}});
  // Somewhere else entirely, a road of its own.
  roads.addRoad({{500, 0, 0}, {500, 0, 100}}, {{0, 1}}, 8.0f);
  expectPoints(roads.route({100, 0, 50}, {500, 0, 50}), {{500, 0, 50}});
}

// Writes down the frame in which the bus entered.
class ArrivalLog : public Behaviour {
public:
  std::uint64_t frame = 0;
  int entries = 0;
  void triggerEntered(SceneObject& other) override {
    if (other.name() != "Bus") return;
    ++entries;
    frame = clock().frameCount();
  }
};

struct DriveTo : ::testing::Test {
  VehicleTestRuntime v;
  std::vector<std::string> out;

  void SetUp() override {
    v.t.scenes.add("road", [](engine::Scene& s) {
      VehicleTestRuntime::makeGround(s);
      auto& graph = s.create("Roads").add<engine::RoadGraph>();
      graph.nodes = {{0, 0, -20}, {0, 0, 120}, {100, 0, 120}};
      graph.edges = {{0, 1}, {1, 2}};
      graph.width = 12.0f;
      // The inside of the corner is built up: cutting across would crash.
      SceneObject& block = s.create("Buildings");
      block.setPosition({45, 0, 55});
      auto& box = block.add<BoxCollider>();
      box.size = {70, 10, 100};
      box.center = {0, 5, 0};
      SceneObject& depot = s.create("Depot");
      depot.setPosition({80, 0, 120});
      auto& zone = depot.add<BoxCollider>();
      zone.size = {14, 4, 10};
      zone.center = {0, 2, 0};
      zone.trigger = true;
      depot.addBehaviour<ArrivalLog>();
      // Walled in on every side.
      SceneObject& island = s.create("Island");
      island.setPosition({-60, 0, 60});
      auto& inner = island.add<BoxCollider>();
      inner.size = {6, 4, 6};
      inner.trigger = true;
      for (Vec3 at : {Vec3(0, 0, 10), Vec3(0, 0, -10), Vec3(10, 0, 0), Vec3(-10, 0, 0)}) {
        SceneObject& wall = s.create("Wall", &island);
        wall.setLocalPosition(at);
        auto& w = wall.add<BoxCollider>();
        w.size = at.x == 0 ? Vec3(22, 3, 1) : Vec3(1, 3, 22);
        w.center = {0, 1.5f, 0};
      }
      s.create("Dashboard").add<GearControl>();
      VehicleTestRuntime::makeVehicle(s, "Bus", VehicleKind::CityBus);
    });
    v.t.runtime = std::make_unique<engine::Runtime>(v.t.scenes, v.t.prefs, v.t.registry,
                                                    v.t.backends.backends());
    v.t.runtime->setPhysics(&v.vehicles);
    v.t.runtime->addFrameSystem(v.vehicles);
  }

  int run(const std::string& text, const engine::RoadUsers* traffic = nullptr,
          const std::function<void()>& eachFrame = {}) {
    app::ScriptHooks hooks;
    if (eachFrame) hooks.frameDone = eachFrame;
    hooks.begin = [this] {
      v.t.runtime->begin();
      v.t.runtime->runFrame(test::kDt);
      return true;
    };
    hooks.out = [this](const std::string& line) { out.push_back(line); };
    app::ScriptRunner runner(*v.t.runtime, v.inputs, test::kDt, hooks);
    app::addVehicleCommands(runner, v.vehicles, traffic);
    std::istringstream script(text);
    return runner.run(script, "drive.script");
  }
  std::string printed() const {
    std::string all;
    for (const auto& line : out)
      all += line + "\n";
    return all;
  }
};

TEST_F(DriveTo, ReachesAZone200MetresAwayRoundACornerAndReturnsInTheFrameItReports) {
  ASSERT_EQ(run("wait 1\ndrive-to Depot\n"), 0) << printed();
  const ArrivalLog& log = *v.find("Depot").behaviour<ArrivalLog>();
  EXPECT_EQ(log.entries, 1);
  EXPECT_EQ(log.frame, v.t.runtime->clock().frameCount());
  for (DrivingInput input :
       {DrivingInput::Throttle, DrivingInput::Brake, DrivingInput::Left, DrivingInput::Right})
    EXPECT_FALSE(v.inputs.held(input));
  SceneObject& bus = v.find("Bus");
  EXPECT_GT(bus.position().x, 60.0f);
  EXPECT_NEAR(bus.position().z, 120.0f, 4.0f);
  EXPECT_LT(v.lean("Bus"), 10.0f);
  // 200 m of road: not a crawl, not a crash (the buildings would have stopped it).
  EXPECT_LT(v.t.now(), 1.0 + 40.0);
  EXPECT_GT(v.speed("Bus"), 5.0f);
}

// One other car on the road (its lanes 3 m either side of the centre line, traffic keeping
// right: x -3 going north), going straight from its start along its heading once it departs.
struct OneCar : engine::RoadUsers {
  engine::Runtime* runtime = nullptr;
  Vec3 start{0.0f};
  Vec3 heading{0.0f, 0.0f, 1.0f};
  float speed = 0.0f;
  double departs = 0.0;
  Vec3 at() const {
    return start + heading * speed * static_cast<float>(std::max(0.0, now() - departs));
  }
  double now() const { return runtime->clock().time(); }
  void near(Vec3 point, float radius, std::vector<engine::RoadUser>& out) const override {
    if (distance(at(), point) <= radius)
      out.push_back({at(), heading, now() < departs ? 0.0f : speed, 2.25f});
  }
};

struct AmongTraffic {
  const char* what;
  Vec3 start;
  Vec3 heading;
  float speed;
  double departs;
  bool waits;     // it slows to walking pace (under 5 km/h) for the car
  float leastGap; // metres between the bus's box and the car's it never closes to
};

void PrintTo(const AmongTraffic& c, std::ostream* os) {
  *os << c.what;
}

struct DriveAmongTraffic : DriveTo, ::testing::WithParamInterface<AmongTraffic> {};

TEST_P(DriveAmongTraffic, KeepsClearOfCarsAheadAndCrossingAndPassesThoseComingTheOtherWay) {
  const AmongTraffic& c = GetParam();
  SCOPED_TRACE(c.what);
  OneCar car;
  float closest = 1e9f;
  bool stood = false;
  auto watch = [&] {
    if (!car.runtime) car.runtime = v.t.runtime.get();
    const SceneObject& bus = v.find("Bus");
    if (v.t.now() > 3.0 && v.speed("Bus") < 5.0f) stood = true;
    // The gap between the boxes on the ground, in the bus's frame: the bus 2.5 by 11 m, the
    // car 1.8 by 4.5 m.
    const glm::quat toBus = glm::inverse(bus.rotation());
    const Vec3 rel = toBus * (car.at() - bus.position());
    const Vec3 along = toBus * car.heading;
    const float carX = std::abs(along.x) * 2.25f + std::abs(along.z) * 0.9f;
    const float carZ = std::abs(along.z) * 2.25f + std::abs(along.x) * 0.9f;
    closest =
        std::min(closest, std::max(std::abs(rel.x) - 1.25f - carX, std::abs(rel.z) - 5.5f - carZ));
  };
  car.runtime = nullptr;
  car.start = c.start;
  car.heading = c.heading;
  car.speed = c.speed;
  car.departs = c.departs;
  ASSERT_EQ(run("wait 1\ndrive-to Depot 90\n", &car, watch), 0) << printed();
  EXPECT_EQ(stood, c.waits);
  EXPECT_GT(closest, c.leastGap);
  if (c.waits) {
    EXPECT_GT(v.t.now(), c.departs);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cars, DriveAmongTraffic,
    ::testing::Values(
        AmongTraffic{
            "standing in its lane, off after 15 s", {-3, 0, 60}, {0, 0, 1}, 8.0f, 15.0, true, 2.0f},
        AmongTraffic{"slower, going its way", {-3, 0, 35}, {0, 0, 1}, 5.0f, 0.0, false, 4.0f},
        AmongTraffic{"coming the other way in its own lane",
                     {3, 0, 110},
                     {0, 0, -1},
                     10.0f,
                     0.0,
                     false,
                     2.0f},
        AmongTraffic{"crossing its way ahead", {40, 0, 90}, {-1, 0, 0}, 8.0f, 4.5, false, 1.0f},
        AmongTraffic{"standing facing it near the depot, in the other lane",
                     {72, 0, 117.5f},
                     {-1, 0, 0},
                     0.0f,
                     1e9,
                     false,
                     0.0f}),
    [](const ::testing::TestParamInfo<AmongTraffic>& car) {
      return "Car" + std::to_string(car.index);
    });

TEST_F(DriveTo, AZoneAlreadyHoldingTheVehicleEndsTheLineAtOnce) {
  ASSERT_EQ(run("wait 1\ndrive-to Depot\nframes 30\ndrive-to Depot\n"), 0) << printed();
  // Still in the zone after half a second: the second line ran no frames.
  EXPECT_EQ(v.find("Depot").behaviour<ArrivalLog>()->entries, 1);
}

TEST_F(DriveTo, GivesUpOnAWalledInZoneSayingWhereTheVehicleGotTo) {
  EXPECT_EQ(run("wait 1\ndrive-to Island 30\nwait 1\n"), 1);
  const std::string text = printed();
  EXPECT_NE(text.find("drive.script:2: failed: drive-to Island 30"), std::string::npos) << text;
  EXPECT_NE(text.find("drive-to Island: gave up after 30.0 s with the vehicle at"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("m from the target"), std::string::npos) << text;
  EXPECT_NEAR(v.t.now(), 31.0, 0.05);
  // It got as far as the wall, not into the zone.
  EXPECT_GT(distance(v.find("Bus").position(), Vec3(-60, 0, 60)), 8.0f);
  for (DrivingInput input :
       {DrivingInput::Throttle, DrivingInput::Brake, DrivingInput::Left, DrivingInput::Right})
    EXPECT_FALSE(v.inputs.held(input));
}

TEST_F(DriveTo, ExpectSpeedAndDumpVehicleDescribeTheDrivenVehicle) {
  EXPECT_EQ(run("wait 1\nexpect speed 0 0.5\nkey down throttle\nwait 3\nexpect speed 30 70\n"
                "key up throttle\nkey down gear\nkey up gear\nkey down hazard\nframes 1\n"
                "dump vehicle\nexpect speed 80 90\n"),
            1);
  const std::string text = printed();
  EXPECT_NE(text.find("Bus: position 0.0"), std::string::npos) << text;
  EXPECT_NE(text.find("gear neutral, indicator hazard, drag 0.01, kinematic false"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("drive.script:12: failed: expect speed 80 90"), std::string::npos) << text;
  EXPECT_NE(text.find("expected: speed 80 to 90 km/h"), std::string::npos) << text;
}

} // namespace
