// What the driver works besides the wheels: indicators that toggle their side and blink their
// lamps at 1.5 Hz on game time (hazard: all four together), the gear control stepped by "gear",
// the horn while held, and the engine sound between its idle and top volumes with the throttle
// and the speed. Parts the scene data names but does not have are reported once.

#include "support/VehicleTestRuntime.h"

#include "engine/EngineAccess.h"
#include "platform/Sound.h"
#include "platform/VehicleKit.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using engine::DrivingInput;
using test::VehicleKind;
using test::VehicleTestRuntime;

struct Signals : ::testing::Test {
  VehicleTestRuntime v;
  void SetUp() override {
    v.t.scenes.add("road", [](engine::Scene& s) {
      VehicleTestRuntime::makeGround(s);
      s.create("Dashboard").add<GearControl>();
      SceneObject& bus = VehicleTestRuntime::makeVehicle(s, "Bus", VehicleKind::CityBus);
      auto& parts = bus.add<engine::VehicleParts>();
      SceneObject& lamps = s.create("Lamps", &bus);
      for (const char* name : {"Front left", "Rear left", "Front right", "Rear right"})
        s.create(name, &lamps, false);
      parts.leftLamps = {"Lamps/Front left", "Lamps/Rear left"};
      parts.rightLamps = {"Lamps/Front right", "Lamps/Rear right", "Lamps/Roof right"};
      s.create("Horn", &bus).add<Sound>();
      s.create("Engine", &bus).add<Sound>().loop = true;
      parts.horn = "Horn";
      parts.engineSound = "Engine";
    });
    v.begin();
  }
  Indicator indicator() { return v.find("Bus").get<Vehicle>()->indicator; }
  bool lit(const char* lamp) { return v.find(std::string("Bus/Lamps/") + lamp).activeSelf(); }
  Sound& sound(const char* part) { return *v.find(std::string("Bus/") + part).get<Sound>(); }
};

TEST_F(Signals, IndicatorPressesToggleTheirSide) {
  struct Step {
    DrivingInput press;
    Indicator after;
  } steps[] = {
      {DrivingInput::IndicatorLeft, Indicator::Left},
      {DrivingInput::IndicatorLeft, Indicator::Off},
      {DrivingInput::IndicatorRight, Indicator::Right},
      {DrivingInput::IndicatorLeft, Indicator::Left},
      {DrivingInput::Hazard, Indicator::Hazard},
      {DrivingInput::IndicatorRight, Indicator::Right},
      {DrivingInput::Hazard, Indicator::Hazard},
      {DrivingInput::Hazard, Indicator::Off},
  };
  for (const Step& step : steps) {
    v.tap(step.press);
    v.frames(1);
    EXPECT_EQ(indicator(), step.after);
  }
  // Holding a stepping control is one press.
  v.hold(DrivingInput::IndicatorLeft);
  v.wait(1.0);
  EXPECT_EQ(indicator(), Indicator::Left);
}

TEST_F(Signals, HazardBlinksBothSidesTogetherAtOneAndAHalfHertz) {
  v.tap(DrivingInput::Hazard);
  int litFrames = 0, changes = 0;
  bool was = lit("Front left");
  const int frames = 4 * 60;
  for (int frame = 0; frame < frames; ++frame) {
    v.frames(1);
    const bool now = lit("Front left");
    ASSERT_EQ(lit("Rear left"), now);
    ASSERT_EQ(lit("Front right"), now);
    ASSERT_EQ(lit("Rear right"), now);
    // Lit for the first half of each 2/3 s period of game time.
    ASSERT_EQ(now, std::fmod(v.t.now() * 1.5, 1.0) < 0.5) << v.t.now();
    litFrames += now;
    changes += now != was;
    was = now;
  }
  EXPECT_NEAR(litFrames, frames / 2, 3);
  EXPECT_NEAR(changes, 12, 1); // six periods in four seconds
  v.tap(DrivingInput::Hazard);
  v.wait(1.0);
  EXPECT_FALSE(lit("Front left") || lit("Rear left") || lit("Front right") || lit("Rear right"));
}

TEST_F(Signals, OneSideBlinksAloneAndTheGameCanSwitchItOff) {
  v.tap(DrivingInput::IndicatorRight);
  bool rightLit = false;
  for (int frame = 0; frame < 60; ++frame) {
    v.frames(1);
    rightLit = rightLit || lit("Front right");
    ASSERT_FALSE(lit("Front left") || lit("Rear left"));
  }
  EXPECT_TRUE(rightLit);
  // The traffic-rule zones set the indicator off themselves.
  v.find("Bus").get<Vehicle>()->indicator = Indicator::Off;
  v.frames(1);
  EXPECT_FALSE(lit("Front right") || lit("Rear right"));
}

TEST_F(Signals, TheRelayTicksAsTheDrivenVehiclesLampsComeOnAndGoOff) {
  int ticks = 0;
  v.vehicles.setIndicatorTick([&] { ++ticks; });
  v.wait(1.0);
  EXPECT_EQ(ticks, 0);
  v.tap(DrivingInput::IndicatorLeft);
  v.wait(2.0);
  EXPECT_NEAR(ticks, 6, 1); // on and off, three times in two seconds
  v.tap(DrivingInput::IndicatorLeft);
  v.frames(1);
  const int atOff = ticks;
  v.wait(1.0);
  EXPECT_EQ(ticks, atOff);
  // Nobody at the wheel: nothing ticks in the cab.
  v.tap(DrivingInput::Hazard);
  hide(v.find("Bus"));
  v.wait(1.0);
  EXPECT_EQ(ticks, atOff);
}

TEST_F(Signals, AMissingLampIsReportedOnce) {
  v.wait(1.0);
  int reports = 0;
  for (const std::string& fault : v.t.faults())
    reports += fault.find("Lamps/Roof right") != std::string::npos;
  EXPECT_EQ(reports, 1) << testing::PrintToString(v.t.faults());
}

TEST_F(Signals, GearPressesStepDriveNeutralReverse) {
  GearControl& gear = *v.find("Dashboard").get<GearControl>();
  EXPECT_EQ(gear.position, Gear::Drive);
  for (Gear expected : {Gear::Neutral, Gear::Reverse, Gear::Drive, Gear::Neutral}) {
    v.tap(DrivingInput::Gear);
    v.frames(1);
    EXPECT_EQ(gear.position, expected);
  }
}

TEST_F(Signals, TheHornPlaysWhileHeld) {
  v.frames(2);
  EXPECT_FALSE(sound("Horn").playing());
  v.hold(DrivingInput::Horn);
  v.frames(1);
  EXPECT_TRUE(sound("Horn").playing());
  v.wait(1.0);
  EXPECT_TRUE(sound("Horn").playing());
  EXPECT_EQ(engine::EngineAccess::plays(sound("Horn")), 1u);
  v.let(DrivingInput::Horn);
  v.frames(1);
  EXPECT_FALSE(sound("Horn").playing());
}

TEST_F(Signals, TheEngineSoundsBetweenIdleAndTopVolumeWithThrottleAndSpeed) {
  Vehicle& vehicle = *v.find("Bus").get<Vehicle>();
  vehicle.idleEngineVolume = 0.2f;
  vehicle.maxEngineVolume = 0.9f;
  v.wait(1.0);
  EXPECT_TRUE(sound("Engine").playing());
  EXPECT_NEAR(sound("Engine").volume, 0.2f, 0.01f); // idling at rest
  const float idlePitch = sound("Engine").pitch;
  v.hold(DrivingInput::Throttle);
  v.frames(2);
  const float pulling = sound("Engine").volume;
  EXPECT_GT(pulling, 0.4f);
  v.wait(20.0);
  EXPECT_NEAR(sound("Engine").volume, 0.9f, 0.02f); // flat out at top speed
  // The note rises with the revs, to about three times its idle pitch.
  EXPECT_NEAR(sound("Engine").pitch / idlePitch, 3.0f, 0.1f);
  v.let(DrivingInput::Throttle);
  v.frames(1);
  EXPECT_LT(sound("Engine").volume, 0.9f);
  EXPECT_GT(sound("Engine").volume, pulling);
  // The cab view sets both volumes low: the sound follows.
  vehicle.idleEngineVolume = vehicle.maxEngineVolume = 0.1f;
  v.frames(1);
  EXPECT_NEAR(sound("Engine").volume, 0.1f, 1e-5f);
}

} // namespace
