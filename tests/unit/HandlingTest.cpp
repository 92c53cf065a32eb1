// How the game's seven vehicles drive, measured on the handling test ground (the same figures
// as the README's table): each class within what its kind does in life, and in the right order.

#include "HandlingTrack.h"
#include "support/SourceTree.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

namespace {

const std::map<std::string, handling::Figures>& figures() {
  static const auto all = [] {
    handling::Track track(test::fixture("handling"));
    std::map<std::string, handling::Figures> out;
    for (const std::string& name : track.names())
      out[name] = track.measure(name);
    return out;
  }();
  return all;
}

TEST(Handling, TheCityBusMeetsTheBusRules) {
  const auto& bus = figures().at("city_bus");
  // 0 to 50 km/h in 10 to 16 s, as a 12 m diesel bus half laden.
  EXPECT_GE(bus.zeroTo50, 10.0f);
  EXPECT_LE(bus.zeroTo50, 16.0f);
  // Turns inside a circle of 12.5 m outer radius.
  EXPECT_LE(bus.turningRadius, 12.5f);
  // Stays under the 90 km/h of the overspeed warning.
  EXPECT_LT(bus.topSpeed, 90.0f);
}

TEST(Handling, EveryVehicleBrakesAsItsClassDoes) {
  for (const auto& [name, f] : figures()) {
    // At least the 5 m/s^2 of the braking rule, no more than good brakes on a dry road give.
    EXPECT_GE(f.braking, 5.0f) << name;
    EXPECT_LE(f.braking, 7.5f) << name;
  }
}

TEST(Handling, LighterVehiclesAreQuickerAndTheCoachPassesTheOverspeedMark) {
  const auto& f = figures();
  EXPECT_LT(f.at("minibus").zeroTo50, f.at("offroad_truck").zeroTo50);
  EXPECT_LT(f.at("minibus").zeroTo50, f.at("city_bus").zeroTo50);
  EXPECT_LT(f.at("city_bus").zeroTo50, f.at("articulated_bus").zeroTo50);
  EXPECT_LT(f.at("coach").zeroTo50, f.at("city_bus").zeroTo50);
  EXPECT_GT(f.at("coach").topSpeed, 95.0f);
  for (const auto& [name, v] : f) {
    if (name != "coach" && name != "minibus") {
      EXPECT_LT(v.topSpeed, f.at("coach").topSpeed) << name;
    }
  }
}

TEST(Handling, BodiesRollInCornersAndTheTruckClimbs) {
  for (const auto& [name, f] : figures()) {
    EXPECT_GT(f.lean, 1.0f) << name;
    EXPECT_LE(f.lean, 7.0f) << name;
  }
  // The offroad tracks climb at up to 18 % (Red Rock Pass): the truck takes 20 % at speed.
  EXPECT_GE(figures().at("offroad_truck").climbSpeed, 25.0f);
}

TEST(Handling, KeysSteerABusGentlyAtSpeed) {
  for (const auto& [name, f] : figures()) {
    // A 0.4 s tap at 45 km/h changes lanes' worth of heading, not a street's.
    EXPECT_LE(f.tapHeading, 5.0f) << name;
    EXPECT_GT(f.tapHeading, 0.5f) << name;
    // A held turn at 40 km/h within a bus's 3-4 m/s^2 sideways.
    EXPECT_LE(f.heldLateral, 4.0f) << name;
    EXPECT_GE(f.heldLateral, 2.5f) << name;
  }
}

TEST(Handling, AGrazedWallSlidesTheVehicleAlongIt) {
  for (const auto& [name, f] : figures()) {
    // 15 degrees into a wall at 30 km/h: most of the speed kept, and free to steer away.
    EXPECT_GE(f.grazeKept, 0.6f) << name;
    EXPECT_TRUE(f.grazeSteersAway) << name;
    // A front corner 0.1 m across a pole glances off it (a sharp box stopped dead).
    EXPECT_GE(f.clipKept, 0.35f) << name;
  }
}

TEST(Handling, WheelsClimbAStepUpToTheirRadius) {
  // The body's box starts above the wheels' radius, so a 0.4 m step (a rock's face, a kerb)
  // meets the wheels, which climb it on their suspension.
  for (const auto& [name, f] : figures()) {
    if (f.wheelRadius >= 0.4f) {
      EXPECT_TRUE(f.climbsStep) << name;
    }
  }
}

} // namespace
