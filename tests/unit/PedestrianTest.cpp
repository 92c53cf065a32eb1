// Walkers at a zebra and at a light, stepped by the traffic system with the vehicle package: a
// walker steps out only when what comes could stop for it without braking hard, and the car
// then stands at the zebra's line while it crosses, the autopilot told of it on the road; at a
// light it waits for the traffic's red; on the zebra it goes on in front of a bus that stands
// for it; the density leaves walkers out as it does the cars.

#include "support/VehicleTestRuntime.h"

#include "engine/traffic/PedestrianParts.h"
#include "engine/traffic/TrafficParts.h"
#include "engine/traffic/TrafficSystem.h"
#include "engine/vehicles/RoadGraph.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using engine::TrafficDensity;
using test::VehicleKind;
using test::VehicleTestRuntime;

// A street north (+z), 8 m wide, a crossing at z 150 from kerb to kerb (x -7 to 7); a zebra's
// stop lines in both lanes, or a light's (its go lamp lit while `lampLit`).
struct Crossing {
  VehicleTestRuntime v;
  engine::TrafficSystem traffic{v.vehicles};
  std::optional<float> carAt; // z of a northbound car
  float carStartSpeed = 13.9f;
  bool light = false;
  bool lampLit = false;
  int walkers = 1;
  TrafficDensity density = TrafficDensity::Normal;

  ~Crossing() { v.t.runtime.reset(); }

  void begin() {
    v.t.scenes.add("street", [this](engine::Scene& s) {
      VehicleTestRuntime::makeGround(s);
      auto& graph = s.create("Roads").add<engine::RoadGraph>();
      graph.nodes = {{0, 0, -20}, {0, 0, 400}};
      graph.edges = {{0, 1}};
      graph.width = 8.0f;
      s.create("GoLamp").setActive(lampLit);
      for (auto [x, z] : {std::pair{-2.0f, 146.5f}, std::pair{2.0f, 153.5f}}) {
        SceneObject& line = s.create("Line");
        line.setPosition({x, 0.0f, z});
        auto& stop = line.add<engine::TrafficStop>();
        if (light)
          stop.go = "GoLamp";
        else
          stop.forWalkers = true;
      }
      for (int i = 0; i < walkers; ++i) {
        SceneObject& walker = s.create("Walker" + std::to_string(i));
        walker.setPosition({-7.0f, 0.0f, 150.0f});
        auto& p = walker.add<engine::Pedestrian>();
        p.walkSpeed = 0.7f;
        p.path = {{-7, 0, 150}, {7, 0, 150}, {7, 0, 190}, {7, 0, 150}};
        p.crossings = {0, 3};
      }
      if (carAt) {
        SceneObject& car = s.create("Car");
        car.setPosition({-2.0f, 0.0f, *carAt});
        auto& vehicle = car.add<engine::TrafficVehicle>();
        vehicle.speed = vehicle.roadSpeed = carStartSpeed;
        car.add<RigidBody>().kinematic = true;
        car.add<BoxCollider>().size = {1.8f, 1.5f, 4.5f};
      }
      VehicleTestRuntime::makeVehicle(s, "Bus", VehicleKind::CityBus, {30.0f, 0.0f, 80.0f});
      s.create("Dashboard").add<GearControl>();
    });
    traffic.setDensity(density);
    v.begin("street", &traffic);
  }
  bool crossing(int i = 0) {
    return v.find("Walker" + std::to_string(i)).get<engine::Pedestrian>()->crossing;
  }
  float carZ() { return v.find("Car").position().z; }
  float carSpeed() { return v.find("Car").get<engine::TrafficVehicle>()->speed; }
  // The walkers the autopilot is told of, near the crossing.
  std::size_t walkersSeen() {
    std::vector<engine::RoadUser> near;
    static_cast<const engine::RoadUsers&>(traffic).near({0, 0, 150}, 20.0f, near);
    std::size_t n = 0;
    for (const auto& u : near)
      if (u.halfLength < 1.0f) ++n;
    return n;
  }
};

TEST(PedestriansAtAZebra, StepOutOnlyWhenWhatComesCanStopForThem) {
  struct Case {
    const char* what;
    std::optional<float> carAt;
    bool outAt2s;   // the kerb pause is at most 2.5 s; by 2 s it steps out or waits
    bool carStands; // the car stands at the line at 14 s
  };
  const Case cases[] = {
      {"no traffic: steps out", std::nullopt, true, false},
      {"a car 120 m off at 50 km/h can stop: steps out, the car stands", 30.0f, true, true},
      {"a car 35 m off at 50 km/h could not stop gently: it goes by first", 115.0f, false, false},
  };
  for (const Case& c : cases) {
    Crossing x;
    x.carAt = c.carAt;
    x.begin();
    x.v.wait(2.6);
    EXPECT_EQ(x.crossing(), c.outAt2s) << c.what;
    EXPECT_EQ(x.walkersSeen(), c.outAt2s ? 1u : 0u) << c.what << ": the autopilot's view";
    x.v.wait(2.4);
    EXPECT_TRUE(x.crossing()) << c.what << ": out by 5 s";
    if (c.carAt && !c.carStands) {
      EXPECT_GT(x.carZ(), 155.0f) << c.what;
    }
    x.v.wait(9.0);
    if (c.carStands) {
      EXPECT_LT(x.carSpeed(), 0.5f) << c.what;
      EXPECT_LT(x.carZ(), 146.5f - 2.25f) << c.what << ": short of the line";
      EXPECT_GT(x.carZ(), 146.5f - 2.25f - 3.0f) << c.what;
      x.v.wait(14.0); // across after 20 s, and the car off again
      EXPECT_FALSE(x.crossing()) << c.what;
      EXPECT_GT(x.carZ(), 155.0f) << c.what << ": on once the walker is over";
    }
  }
}

// The bus pulled up with its nose a metre from a walker on the zebra: the walker does not step
// back from a bus that stands for it (both would wait for ever) but goes on across in front.
TEST(PedestriansAtAZebra, GoOnAcrossInFrontOfABusStandingForThem) {
  Crossing x;
  x.begin();
  x.v.wait(4.0);
  ASSERT_TRUE(x.crossing());
  const float before = x.v.find("Walker0").position().x;
  ASSERT_LT(before, -3.0f) << "short of the bus's lane";
  x.v.physics.teleport(x.v.find("Bus"), {-2.0f, 0.0f, 143.5f}, Quat(1, 0, 0, 0));
  x.v.wait(10.0);
  EXPECT_GT(x.v.find("Walker0").position().x, before + 5.0f) << "across in front of the bus";
  EXPECT_NEAR(x.v.find("Walker0").position().z, 150.0f, 0.05f) << "on its way, not stepped back";
}

TEST(PedestriansAtALight, CrossOnlyWhileTheTrafficHasRed) {
  Crossing x;
  x.light = true;
  x.lampLit = true;
  x.begin();
  x.v.wait(5.0);
  EXPECT_FALSE(x.crossing()) << "the traffic's green";
  x.v.find("GoLamp").setActive(false);
  x.v.wait(0.2);
  EXPECT_TRUE(x.crossing());
}

TEST(PedestriansAndDensity, LightLeavesEveryOtherWalkerOutOffAllNormalNone) {
  Crossing x;
  x.walkers = 4;
  x.density = TrafficDensity::Light;
  x.begin();
  x.v.wait(0.1);
  auto walking = [&x] {
    int n = 0;
    for (int i = 0; i < 4; ++i)
      n += x.v.find("Walker" + std::to_string(i)).activeSelf() ? 1 : 0;
    return n;
  };
  EXPECT_EQ(walking(), 2);
  x.traffic.setDensity(TrafficDensity::Off);
  EXPECT_EQ(walking(), 0);
  x.traffic.setDensity(TrafficDensity::Normal);
  EXPECT_EQ(walking(), 4);
}

} // namespace
