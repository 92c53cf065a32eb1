// Road traffic: the car-following model's answers in a table of situations; lanes to the right
// of each road and the ways on at a node; and cars on a real scene's road, stepped with the
// vehicle package: stopping at a red stop line and going on green, queueing behind the
// standing bus and sounding the horn, the bus's collision with a car reported as any other,
// the density leaving traffic out, the road's other users as the autopilot is told of them, and
// the indicator lamps blinking before a turn while the wheels roll, and the brake lamps lit
// while it brakes or stands.

#include "support/VehicleTestRuntime.h"

#include "engine/traffic/CarFollowing.h"
#include "engine/traffic/TrafficLanes.h"
#include "engine/traffic/TrafficParts.h"
#include "engine/traffic/TrafficSystem.h"
#include "engine/vehicles/RoadGraph.h"

#include "platform/Camera.h"
#include "platform/Sound.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

namespace {

using engine::CarFollowing;
using engine::TrafficDensity;
using test::VehicleKind;
using test::VehicleTestRuntime;

TEST(CarFollowingModel, AnswersEachSituationAsADriverWould) {
  const CarFollowing idm;
  const float open = CarFollowing::kOpenRoad;
  struct Case {
    const char* what;
    float speed, desired, gap, closing;
    float least, most;
  };
  const Case cases[] = {
      {"from rest on an open road: full acceleration", 0, 14, open, 0, 1.49f, 1.5f},
      {"at the road's speed: holds it", 14, 14, open, 0, -0.01f, 0.01f},
      {"over the road's speed: slows", 18, 14, open, 0, -5.0f, -0.5f},
      {"far behind a leader at the same speed: hardly minds it", 14, 14, 200, 0, -0.2f, 0.01f},
      {"closing fast on a standing car 30 m ahead: brakes hard", 14, 14, 30, 14, -8.0f, -3.0f},
      {"a standing car a hair ahead: the hardest braking, no more", 10, 14, 0.0f, 10, -8.0f, -8.0f},
      {"at rest the jam gap behind a standing car: stays", 0, 14, 2.0f, 0, -1.6f, 0.0f},
  };
  for (const Case& c : cases) {
    const float a = idm.acceleration(c.speed, c.desired, c.gap, c.closing);
    EXPECT_GE(a, c.least) << c.what;
    EXPECT_LE(a, c.most) << c.what;
  }
  EXPECT_TRUE(idm.canStopWithin(14, 20));
  EXPECT_FALSE(idm.canStopWithin(14, 5));
  EXPECT_FALSE(idm.canStopWithin(0, -1));
}

TEST(TrafficLanes, RunRightOfTheRoadAndGoOnAtNodesButNotBack) {
  engine::TrafficLanes lanes;
  // North 100 m to a junction, then on north, or east (+x is the left of a driver facing +z).
  lanes.addRoad({{0, 0, 0}, {0, 0, 100}, {0, 0, 200}, {100, 0, 100}}, {{0, 1}, {1, 2}, {1, 3}},
                8.0f);
  ASSERT_EQ(lanes.lanes().size(), 6u);
  auto [north, along] = lanes.nearestLane({-2, 0, 40}, {0, 0, 1});
  ASSERT_GE(north, 0);
  EXPECT_NEAR(along, 40.0f, 1e-3f);
  // Keeping right: a quarter of the road's width to the driver's right, -x.
  EXPECT_NEAR(lanes.lane(north).from.x, -2.0f, 1e-4f);
  EXPECT_EQ(lanes.roadsAt(1), 3);
  const auto& next = lanes.lane(north).next;
  ASSERT_EQ(next.size(), 2u) << "on north or left; the way back is no way on";
  for (int n : next) {
    const bool left = lanes.lane(n).toNode == 3;
    EXPECT_EQ(lanes.turn(north, n) > 0.5f, left);
    EXPECT_NEAR(lanes.turn(north, n), left ? 1.5708f : 0.0f, 1e-3f);
  }
  // A dead end: the way back is the only way on.
  auto [end, endAlong] = lanes.nearestLane({-2, 0, 150}, {0, 0, 1});
  (void)endAlong;
  ASSERT_EQ(lanes.lane(end).next.size(), 1u);
  EXPECT_EQ(lanes.lane(lanes.lane(end).next[0]).toNode, 1);
}

// Counts the bus's collisions with traffic.
class CollisionCount : public Behaviour {
public:
  int withTraffic = 0;
  void collided(const Collision& c) override {
    if (c.otherTag == "Traffic") ++withTraffic;
  }
};

struct TrafficRoad {
  VehicleTestRuntime v;
  engine::TrafficSystem traffic{v.vehicles};
  bool busOnRoad = false;
  float busAt = 80.0f;
  float stopLineAt = 150.0f;
  bool roadsActive = true;
  bool busOncoming = false;       // the bus faces -z, towards the traffic
  std::optional<float> cameraYaw; // a camera 20 m back, looking along the road or away
  bool holdForPlayer = false;     // the stop line holds while the bus is within 20 m, not red
  float busX = 30.0f;             // off the road, where it is not on it
  // The bus's box length and centre along it, in place of its own (an articulated bus's).
  std::optional<std::pair<float, float>> busBox;
  TrafficDensity density = TrafficDensity::Normal;
  bool turnsLeft = false; // the road turns left (+x) at z 200, and ends 200 m further on
  bool drawn = false;     // the cars have their lamps and wheels (they have when it turns)

  // The runtime lets go of its scene through the traffic, which goes before it otherwise.
  ~TrafficRoad() { v.t.runtime.reset(); }

  static SceneObject& makeCar(engine::Scene& s, std::string name, float z, bool drawn) {
    SceneObject& car = s.create(std::move(name));
    car.setTag("Traffic");
    car.setPosition({-2.0f, 0.0f, z});
    auto& vehicle = car.add<engine::TrafficVehicle>();
    s.create("Horn", &car).add<Sound>();
    if (!drawn) return finish(car);
    // Its drawn parts: an indicator lamp each side (dark until it blinks), a brake lamp, a
    // wheel, and a lamp the scene data names but does not hold (left out, told once).
    SceneObject& lamps = s.create("Lamps", &car);
    s.create("Left", &lamps, false);
    s.create("Right", &lamps, false);
    s.create("Brake", &lamps, false);
    s.create("Wheel", &car).setLocalPosition({0.8f, 0.33f, 1.3f});
    vehicle.leftLamps = {"Lamps/Left", "Lamps/Gone"};
    vehicle.rightLamps = {"Lamps/Right"};
    vehicle.brakeLamps = {"Lamps/Brake"};
    vehicle.wheels = {"Wheel"};
    vehicle.wheelRadius = 0.33f;
    return finish(car);
  }
  static SceneObject& finish(SceneObject& car) {
    auto& body = car.add<RigidBody>();
    body.kinematic = true;
    auto& box = car.add<BoxCollider>();
    box.size = {1.8f, 1.5f, 4.5f};
    box.center = {0.0f, 0.75f, 0.0f};
    return car;
  }

  void begin(int cars = 1) {
    v.t.scenes.add("road", [this, cars](engine::Scene& s) {
      VehicleTestRuntime::makeGround(s);
      auto& graph = s.create("Roads", nullptr, roadsActive).add<engine::RoadGraph>();
      graph.nodes = {{0, 0, -20}, {0, 0, 400}};
      graph.edges = {{0, 1}};
      if (turnsLeft) {
        graph.nodes = {{0, 0, -20}, {0, 0, 200}, {200, 0, 200}};
        graph.edges = {{0, 1}, {1, 2}};
      }
      graph.width = 8.0f;
      SceneObject& lamp = s.create("GoLamp");
      lamp.setActive(false);
      SceneObject& line = s.create("StopLine");
      line.setPosition({-2.0f, 0.0f, stopLineAt});
      auto& stop = line.add<engine::TrafficStop>();
      if (holdForPlayer) {
        stop.whileOccupied = stop.playerOnly = true;
        stop.radius = 20.0f;
      } else {
        stop.go = "GoLamp";
      }
      for (int i = 0; i < cars; ++i)
        makeCar(s, "Car" + std::to_string(i), 10.0f - 12.0f * static_cast<float>(i),
                turnsLeft || drawn);
      SceneObject& bus = VehicleTestRuntime::makeVehicle(s, "Bus", VehicleKind::CityBus,
                                                         {busOnRoad ? -2.0f : busX, 0.0f, busAt});
      bus.addBehaviour<CollisionCount>();
      if (busBox) {
        auto* box = bus.get<BoxCollider>();
        box->size.z = busBox->first;
        box->center.z = busBox->second;
      }
      if (cameraYaw) {
        SceneObject& eye = s.create("Eye");
        eye.setPosition({-2.0f, 5.0f, -20.0f});
        eye.setRotation(glm::angleAxis(glm::radians(*cameraYaw), Vec3(0, 1, 0)));
        eye.add<Camera>();
      }
      if (busOncoming) bus.setRotation(glm::angleAxis(glm::radians(180.0f), Vec3(0, 1, 0)));
      s.create("Dashboard").add<GearControl>();
    });
    traffic.setDensity(density);
    v.begin("road", &traffic);
  }
  engine::TrafficVehicle& car(int i = 0) {
    return *v.find("Car" + std::to_string(i)).get<engine::TrafficVehicle>();
  }
  float carZ(int i = 0) { return v.find("Car" + std::to_string(i)).position().z; }
};

struct TrafficOnARoad : TrafficRoad, ::testing::Test {};

TEST_F(TrafficOnARoad, StopsAtARedLineAndGoesOnGreen) {
  begin();
  v.wait(8.0);
  EXPECT_GT(car().speed, 10.0f) << "it sets off up to the road's speed";
  EXPECT_NEAR(v.find("Car0").position().x, -2.0f, 1e-3f) << "in its lane";
  v.wait(26.0);
  EXPECT_LT(car().speed, 0.05f);
  EXPECT_LT(carZ(), 150.0f - 2.25f);
  EXPECT_GT(carZ(), 150.0f - 2.25f - 4.0f) << "it stands at the line";
  v.find("GoLamp").setActive(true);
  v.wait(6.0);
  EXPECT_GT(carZ(), 160.0f) << "green: on it goes";
}

// The city bus, its box about its origin, and the articulated bus, whose 18 m box lies 3.35 m
// behind its origin (its trailer's tail 12.35 m back): each car queues short of the bus's tail.
TEST(TrafficQueue, QueuesBehindTheStandingBusesTailAndSoundsTheHorn) {
  struct Case {
    const char* what;
    std::optional<std::pair<float, float>> box; // length and centre along the bus, when not its own
    float tail;
  };
  const Case cases[] = {{"the city bus", std::nullopt, 5.5f},
                        {"the articulated bus", std::pair{18.0f, -3.35f}, 12.35f}};
  for (const Case& c : cases) {
    TrafficRoad road;
    road.busOnRoad = true;
    road.busBox = c.box;
    road.begin(2);
    road.v.wait(25.0);
    EXPECT_LT(road.car(0).speed, 0.05f) << c.what;
    EXPECT_LT(road.car(1).speed, 0.05f) << c.what;
    const float busBack = 80.0f - c.tail;
    EXPECT_LT(road.carZ(0) + 2.25f, busBack) << c.what << ": short of the bus";
    EXPECT_GT(road.carZ(0) + 2.25f, busBack - 4.0f) << c.what << ": close behind it";
    EXPECT_LT(road.carZ(1) + 2.25f, road.carZ(0) - 2.25f) << "the second queues behind the first";
    EXPECT_GT(road.carZ(1) + 2.25f, road.carZ(0) - 2.25f - 4.0f);
    EXPECT_GE(road.car(0).hornsSounded, 1) << c.what << ": blocked for long, the horn";
    EXPECT_EQ(road.car(1).hornsSounded, 0) << "behind a car, not the bus";
    EXPECT_TRUE(road.v.find("Car0/Horn").get<Sound>()->playing()) << c.what << ": heard";
    EXPECT_FALSE(road.v.find("Car1/Horn").get<Sound>()->playing());
    EXPECT_EQ(road.v.find("Bus").behaviour<CollisionCount>()->withTraffic, 0) << c.what;
  }
}

// A bus standing in the lane 70 m ahead: going the car's way, the car slows to queue behind it;
// facing it (cut across a bend), the car does not wait on it, which would be for ever.
TEST(TrafficLeaders, TheBusLeadsOnlyGoingTheCarsWay) {
  for (bool oncoming : {false, true}) {
    TrafficRoad road;
    road.busOnRoad = true;
    road.busOncoming = oncoming;
    road.begin();
    road.v.wait(20.0);
    if (oncoming)
      EXPECT_GT(road.carZ(), 80.0f) << "facing it: on through";
    else
      EXPECT_LT(road.carZ(), 80.0f - 5.5f - 2.25f) << "going its way: behind it";
  }
}

// Stood behind the bus for 30 s, the queue's first car leaves the road where the camera looks
// away, and stays where the camera sees it.
TEST(TrafficLeaders, ACarStuckBehindTheBusLeavesTheRoadOnlyOutOfView) {
  for (float yaw : {180.0f, 0.0f}) {
    TrafficRoad road;
    road.busOnRoad = true;
    road.cameraYaw = yaw;
    road.begin(2);
    road.v.wait(25.0);
    EXPECT_TRUE(road.v.find("Car0").activeSelf());
    road.v.wait(25.0);
    const bool seen = yaw == 0.0f;
    EXPECT_EQ(road.v.find("Car0").activeSelf(), seen) << "camera yaw " << yaw;
    EXPECT_EQ(road.v.find("Car1").activeSelf(), true) << "it stands behind a car, not the bus";
  }
}

TEST_F(TrafficOnARoad, TheBusDrivingIntoACarIsACollision) {
  // The car stands at a red line just ahead; the bus comes up behind it and drives on.
  busOnRoad = true;
  busAt = -12.0f;
  stopLineAt = 20.0f;
  begin();
  v.wait(10.0);
  ASSERT_LT(car().speed, 0.05f);
  v.hold(engine::DrivingInput::Throttle);
  v.wait(6.0);
  EXPECT_GE(v.find("Bus").behaviour<CollisionCount>()->withTraffic, 1);
}

TEST_F(TrafficOnARoad, SetsOffOnceItsLevelsRoadsAreActive) {
  roadsActive = false;
  density = TrafficDensity::Light;
  begin(2);
  v.wait(2.0);
  EXPECT_NEAR(carZ(), 10.0f, 1e-3f) << "no roads yet: it stands";
  v.find("Roads").setActive(true);
  v.wait(4.0);
  EXPECT_GT(carZ(), 15.0f);
  EXPECT_FALSE(v.find("Car1").activeSelf()) << "still left out by the density";
  traffic.setDensity(TrafficDensity::Normal);
  EXPECT_TRUE(v.find("Car1").activeSelf());
}

TEST_F(TrafficOnARoad, LightDensityRunsEveryOtherCarOffNoneAndNormalAllAgain) {
  density = TrafficDensity::Light;
  begin(4);
  v.frames(1);
  EXPECT_TRUE(v.find("Car0").activeSelf());
  EXPECT_FALSE(v.find("Car1").activeSelf());
  EXPECT_TRUE(v.find("Car2").activeSelf());
  EXPECT_FALSE(v.find("Car3").activeSelf());
  traffic.setDensity(TrafficDensity::Off);
  EXPECT_FALSE(v.find("Car0").activeSelf());
  EXPECT_FALSE(v.find("Car2").activeSelf());
  // Back to normal: every car again.
  traffic.setDensity(TrafficDensity::Normal);
  for (const char* name : {"Car0", "Car1", "Car2", "Car3"})
    EXPECT_TRUE(v.find(name).activeSelf()) << name;
}

// What the autopilot hears of: the cars that run, where they are, their lane's way and speed;
// none the density left out, none out of reach.
TEST_F(TrafficOnARoad, TellsTheAutopilotOfTheCarsThatRunNearIt) {
  density = TrafficDensity::Light;
  begin(3); // Car0 at z 10, Car1 (left out) at -2, Car2 at -14
  v.wait(2.0);
  const engine::RoadUsers& users = traffic;
  std::vector<engine::RoadUser> near;
  users.near({-2.0f, 0.0f, 0.0f}, 100.0f, near);
  ASSERT_EQ(near.size(), 2u);
  for (const engine::RoadUser& u : near) {
    EXPECT_NEAR(u.position.x, -2.0f, 1e-3f);
    EXPECT_NEAR(u.heading.z, 1.0f, 1e-3f);
    EXPECT_GT(u.speed, 1.0f) << "setting off";
    EXPECT_NEAR(u.halfLength, 2.25f, 1e-3f);
  }
  EXPECT_NEAR(near[0].position.z, carZ(0), 1e-3f);
  EXPECT_NEAR(near[0].speed, car(0).speed, 1e-3f);
  near.clear();
  users.near({-2.0f, 0.0f, 300.0f}, 100.0f, near);
  EXPECT_TRUE(near.empty());
}

// Short of the left turn the car indicates: its left lamps blink from lit at 1.5 Hz, the right
// ones stay dark, and none is lit while it does not indicate; its wheel has turned, all along,
// by the way it has come over its radius.
TEST_F(TrafficOnARoad, BlinksTheTurnsLampsBeforeTheTurnAndRollsItsWheels) {
  turnsLeft = true;
  stopLineAt = 1000.0f; // off the road: no stop line
  begin();
  SceneObject& left = v.find("Car0/Lamps/Left");
  SceneObject& right = v.find("Car0/Lamps/Right");
  SceneObject& wheel = v.find("Car0/Wheel");
  int litFrames = 0, darkFrames = 0, indicating = 0;
  bool firstLit = false;
  for (int frame = 0; frame < 1500 && carZ() < 199.0f; ++frame) {
    v.frames(1);
    const bool on = car().indicator == Indicator::Left;
    if (on && indicating++ == 0) firstLit = left.activeSelf();
    if (on) (left.activeSelf() ? litFrames : darkFrames)++;
    EXPECT_FALSE(right.activeSelf()) << "the right lamps stay dark";
    if (!on) {
      ASSERT_FALSE(left.activeSelf()) << "lit only while it indicates, at z " << carZ();
    }
    if (!on && carZ() > 30.0f) {
      // Straight on so far: the way it has come is its z from 10.
      const Quat q = wheel.localRotation();
      const float turned = std::fmod(2.0f * std::atan2(q.x, q.w) + 6.2832f, 6.2832f);
      const float expected = std::fmod((carZ() - 10.0f) / 0.33f, 6.2832f);
      const float off = std::abs(turned - expected);
      EXPECT_LT(std::min(off, 6.2832f - off), 0.02f) << "at z " << carZ();
    }
  }
  EXPECT_GT(carZ(), 170.0f) << "it came to the turn";
  EXPECT_TRUE(firstLit) << "the lamps blink from lit";
  EXPECT_GT(litFrames, 30);
  EXPECT_GT(darkFrames, 30) << "they blink, not stay lit";
}

// Up to the road's speed, braking to a red line, standing at it and off again on green: the
// brake lamps are lit while it brakes and stands, dark while it cruises or pulls away.
TEST_F(TrafficOnARoad, LightsItsBrakeLampsWhileItBrakesOrStands) {
  drawn = true;
  begin();
  SceneObject& brake = v.find("Car0/Lamps/Brake");
  struct Case {
    const char* what;
    bool lit;
    int frames = 0, wrong = 0;
  };
  enum { Cruising, Braking, Standing, PullingAway };
  Case cases[] = {{"cruising at the road's speed", false},
                  {"braking for the line", true},
                  {"standing at the line", true},
                  {"pulling away on green", false}};
  bool green = false;
  float speed = car().speed;
  for (int frame = 0; frame < 3000 && carZ() < 200.0f; ++frame) {
    if (!green && frame > 300 && car().speed < 0.01f && cases[Standing].frames > 120) {
      v.find("GoLamp").setActive(true);
      green = true;
    }
    v.frames(1);
    const float a = (car().speed - speed) / static_cast<float>(test::kDt);
    speed = car().speed;
    int phase = -1;
    if (speed > 10.0f && std::abs(a) < 0.2f) phase = Cruising;
    if (a < -1.0f && speed > 0.5f) phase = Braking;
    if (speed < 0.01f && !green) phase = Standing;
    if (green && a > 0.5f && speed > 0.5f) phase = PullingAway;
    if (phase < 0) continue;
    ++cases[phase].frames;
    if (brake.activeSelf() != cases[phase].lit) ++cases[phase].wrong;
  }
  EXPECT_TRUE(green) << "it came to a stand at the line";
  for (const Case& c : cases) {
    EXPECT_GT(c.frames, 30) << c.what;
    EXPECT_EQ(c.wrong, 0) << c.what << ": the lamps " << (c.lit ? "lit" : "dark");
  }
}

// A lesson's junction hold: the car waits at the line while the bus is within 20 m of it, and
// drives through when the bus is further off; the other cars around do not hold it.
TEST(TrafficHolds, AJunctionHoldStopsTheCarOnlyWhileThePlayerIsNear) {
  for (float busX : {12.0f, 30.0f}) {
    TrafficRoad road;
    road.holdForPlayer = true;
    road.busX = busX;
    road.busAt = 150.0f;
    road.begin(2);
    road.v.wait(30.0);
    const bool near = busX < 20.0f;
    if (near) {
      EXPECT_LT(road.car(0).speed, 0.05f);
      EXPECT_LT(road.carZ(0), 150.0f - 2.25f) << "at the line";
      EXPECT_GT(road.carZ(0), 150.0f - 2.25f - 4.0f);
    } else {
      EXPECT_GT(road.carZ(0), 200.0f) << "bus " << busX << " m off: through";
      EXPECT_GT(road.carZ(1), 200.0f) << "and the car behind it";
    }
  }
}

} // namespace
