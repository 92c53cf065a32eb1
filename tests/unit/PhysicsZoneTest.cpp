// Trigger zones: a body reports entering and leaving once to both sides, a disabled zone
// reports nothing, and disabling or deactivating while inside sends no leave; a body unseen
// by zones (road traffic) enters none but still meets the bus.

#include "engine/physics/UnseenByZones.h"
#include "platform/Physics.h"
#include "support/PhysicsTestRuntime.h"

#include <gtest/gtest.h>

namespace {

using Lines = std::vector<std::string>;
using test::PhysicsTestRuntime;

// A bus on a road, a stop zone 20 m ahead along +z.
struct PhysicsZones : ::testing::Test {
  PhysicsTestRuntime p;
  void build(std::function<void(engine::Scene&)> extra = {}) {
    p.t.scenes.add("road", [this, extra](engine::Scene& s) {
      PhysicsTestRuntime::makeGround(s);
      SceneObject& bus = PhysicsTestRuntime::makeBody(s, "Bus", {0, 1, 0}, {2, 2, 4});
      bus.setTag("Player");
      p.logged(bus).addBehaviour<test::Driver>().driving = false;
      p.logged(PhysicsTestRuntime::makeZone(s, "Stop", {0, 2, 20}, {6, 4, 6}));
      if (extra) extra(s);
    });
    p.begin();
  }
  SceneObject& bus() { return p.find("Bus"); }
  void drive(Vec3 velocity) {
    auto* driver = bus().behaviour<test::Driver>();
    driver->velocity = velocity;
    driver->driving = true;
  }
  void stop() {
    bus().behaviour<test::Driver>()->driving = false;
    p.body("Bus").setVelocity(Vec3(0.0f));
  }
  BoxCollider& stopCollider() { return *p.find("Stop").get<BoxCollider>(); }
  // The trigger lines since the last call (the bus's landing on the road is not one of them).
  Lines triggers() {
    Lines lines;
    for (std::string& line : p.takeContacts())
      if (line.find(" hit ") == std::string::npos) lines.push_back(std::move(line));
    return lines;
  }
};

TEST_F(PhysicsZones, DrivingThroughReportsOneEnteredAndOneLeftToBothSides) {
  build();
  drive({0, 0, 10});
  int enteredFrame = -1, leftFrame = -1;
  for (int frame = 0; frame < 240; ++frame) {
    p.frames(1);
    for (const std::string& line : p.contacts) {
      if (line == "Bus entered Stop" && enteredFrame < 0) enteredFrame = frame;
      if (line == "Bus left Stop" && leftFrame < 0) leftFrame = frame;
    }
  }
  EXPECT_EQ(triggers(),
            (Lines{"Bus entered Stop", "Stop entered Bus", "Bus left Stop", "Stop left Bus"}));
  // The bus's front (z + 2) meets the zone's near side (z 17) after 1.5 s at 10 m/s, and its
  // rear (z - 2) clears the far side (z 23) after 2.5 s.
  EXPECT_NEAR(enteredFrame, 90, 2);
  EXPECT_NEAR(leftFrame, 150, 2);
}

TEST_F(PhysicsZones, EachObjectOfACompoundBodyHearsOnceAndTheZoneHearsTheBody) {
  p.t.scenes.add("road", [this](engine::Scene& s) {
    PhysicsTestRuntime::makeGround(s);
    SceneObject& bus = s.create("Bus");
    bus.setPosition({0, 1, 0});
    bus.add<RigidBody>().mass = 4000;
    p.logged(bus).addBehaviour<test::Driver>().velocity = {0, 0, 10};
    for (auto [name, z] : {std::pair{"Front", 1.5f}, std::pair{"Rear", -1.5f}}) {
      SceneObject& part = p.logged(s.create(name, &bus));
      part.setLocalPosition({0, 0, z});
      part.add<BoxCollider>().size = {2, 2, 2};
    }
    p.logged(PhysicsTestRuntime::makeZone(s, "Stop", {0, 2, 20}, {6, 4, 6}));
  });
  p.begin();
  p.wait(4.0);
  EXPECT_EQ(triggers(), (Lines{"Bus entered Stop", "Front entered Stop", "Stop entered Bus",
                               "Rear entered Stop", "Front left Stop", "Bus left Stop",
                               "Rear left Stop", "Stop left Bus"}));
}

TEST_F(PhysicsZones, ADisabledZoneReportsNothing) {
  build();
  stopCollider().enabled = false;
  drive({0, 0, 10});
  p.wait(4.0);
  EXPECT_EQ(triggers(), Lines{});
}

TEST_F(PhysicsZones, AZoneThatDisablesItselfOnEntryFiresOnceAndSendsNoLeave) {
  struct FireOnce : Behaviour {
    void triggerEntered(SceneObject&) override { object().get<BoxCollider>()->enabled = false; }
  };
  build([](engine::Scene& s) { s.find("Stop")->addBehaviour<FireOnce>(); });
  drive({0, 0, 10});
  p.wait(4.0);
  EXPECT_EQ(triggers(), (Lines{"Bus entered Stop", "Stop entered Bus"}));
}

// Each way of taking the zone or the body away while the bus stands inside; none sends a leave.
struct Removal {
  const char* name;
  std::function<void(PhysicsZones&)> takeAway;
  std::function<void(PhysicsZones&)> bringBack;
};

void PrintTo(const Removal& r, std::ostream* os) {
  *os << r.name;
}

class PhysicsZoneRemoval : public PhysicsZones, public ::testing::WithParamInterface<Removal> {};

TEST_P(PhysicsZoneRemoval, LeavesNoLeaveBehindAndEntersAgainWhenBack) {
  build();
  p.physics.teleport(bus(), {0, 1, 20}, identityRotation());
  p.frames(1);
  EXPECT_EQ(triggers(), (Lines{"Bus entered Stop", "Stop entered Bus"}));

  GetParam().takeAway(*this);
  p.frames(30);
  drive({0, 0, 10}); // out of the zone, if the bus can move at all
  p.wait(1.5);
  stop();
  p.physics.teleport(bus(), {0, 1, 20}, identityRotation());
  p.frames(30);
  EXPECT_EQ(triggers(), Lines{});

  GetParam().bringBack(*this);
  p.frames(1); // the zone and the bus, together again, meet in the next step
  EXPECT_EQ(triggers(), (Lines{"Bus entered Stop", "Stop entered Bus"}));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PhysicsZoneRemoval,
    ::testing::Values(Removal{"ZoneColliderDisabled",
                              [](PhysicsZones& f) { f.stopCollider().enabled = false; },
                              [](PhysicsZones& f) { f.stopCollider().enabled = true; }},
                      Removal{"ZoneHidden", [](PhysicsZones& f) { hide(f.p.find("Stop")); },
                              [](PhysicsZones& f) { show(f.p.find("Stop")); }},
                      Removal{"BusColliderDisabled",
                              [](PhysicsZones& f) { f.bus().get<BoxCollider>()->enabled = false; },
                              [](PhysicsZones& f) { f.bus().get<BoxCollider>()->enabled = true; }},
                      Removal{"BusDeactivated", [](PhysicsZones& f) { hide(f.bus()); },
                              [](PhysicsZones& f) { show(f.bus()); }}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(PhysicsZones, ATeleportIntoAZoneReportsEnteredInTheNextStep) {
  build();
  p.frames(30);
  EXPECT_EQ(triggers(), Lines{});
  p.physics.teleport(bus(), {1, 1, 19}, rotationFromDegrees({0, 30, 0}));
  const auto state = p.physics.bodyState(bus());
  ASSERT_TRUE(state);
  EXPECT_EQ(state->position, Vec3(1, 1, 19));
  EXPECT_EQ(state->velocity, Vec3(0.0f));
  p.frames(1);
  EXPECT_EQ(triggers(), (Lines{"Bus entered Stop", "Stop entered Bus"}));
  p.wait(2.0); // lying still inside: nothing more
  EXPECT_EQ(triggers(), Lines{});
  EXPECT_NEAR(distance(bus().position(), Vec3(1, 1, 19)), 0.0f, 0.02f);
}

TEST_F(PhysicsZones, AZoneShownAroundAStillBodyReportsItInTheNextStep) {
  build([](engine::Scene& s) {
    PhysicsTestRuntime::makeZone(s, "Refuel", {0, 2, 0}, {4, 4, 6}).setActive(false);
  });
  p.logged(p.find("Refuel"));
  p.wait(3.0); // long enough for the bus to fall asleep on the road
  ASSERT_TRUE(p.physics.bodyState(bus())->sleeping);
  triggers();
  show(p.find("Refuel"));
  p.frames(1);
  EXPECT_EQ(triggers(), (Lines{"Bus entered Refuel", "Refuel entered Bus"}));
}

TEST_F(PhysicsZones, AKinematicBodyParkedInsideStaysInside) {
  build();
  drive({0, 0, 10});
  p.wait(2.0);
  stop();
  p.body("Bus").kinematic = true;
  p.wait(2.0);
  p.body("Bus").kinematic = false;
  p.wait(1.0);
  EXPECT_EQ(triggers(), (Lines{"Bus entered Stop", "Stop entered Bus"}));
}

TEST_F(PhysicsZones, ACarUnseenByZonesDrivesThroughWithoutAReportButStillMeetsTheBus) {
  build([this](engine::Scene& s) {
    SceneObject& car = PhysicsTestRuntime::makeBody(s, "Car", {0, 1, 40}, {2, 2, 4});
    car.get<RigidBody>()->kinematic = true;
    car.add<engine::UnseenByZones>();
    p.logged(car);
  });
  // The car slides back through the stop zone towards the bus, which stands.
  for (int frame = 0; frame < 240; ++frame) {
    SceneObject& car = p.find("Car");
    car.setPosition(car.position() - Vec3(0, 0, 10.0f / 60.0f));
    p.frames(1);
  }
  bool hit = false;
  for (const std::string& line : p.takeContacts()) {
    EXPECT_EQ(line.find("entered"), std::string::npos) << line;
    EXPECT_EQ(line.find("left"), std::string::npos) << line;
    if (line.find("Bus hit Car") != std::string::npos) hit = true;
  }
  EXPECT_TRUE(hit);
}

} // namespace
