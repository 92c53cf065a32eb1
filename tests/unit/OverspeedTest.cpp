// The overspeed warning follows the speed reading with no delay: 90 km/h or more shows it,
// anything less hides it. The reading comes from the vehicle physics, so a script cannot hold
// it at exactly 90; this test sets it.

#include "modes/route/Gameplay.h"

#include "engine/EngineAccess.h"
#include "platform/VehicleKit.h"
#include "support/TestRuntime.h"

#include <gtest/gtest.h>

namespace {

TEST(Overspeed, NinetyOrMoreShowsTheWarningAndItsDashboardPicture) {
  test::TestRuntime t;
  t.scenes.add("s", [](engine::Scene& s) {
    auto& g = s.create("Controller").addBehaviour<Gameplay>();
    g.setEnabled(false); // no level to build: only speed() is under test
    auto& bus = s.create("Bus");
    bus.add<Vehicle>();
    g.player.push_back(&bus);
    g.overspeedmasg.set(&s.create("Overspeed", nullptr, false));
    g.dashboardimage.set(&s.create("DashboardImage", nullptr, false));
  });
  t.begin();
  auto& g = *t.find("Controller").behaviour<Gameplay>();
  auto& reading = *t.find("Bus").get<Vehicle>();
  struct Case {
    float kmh;
    bool warned;
  } cases[] = {{0, false}, {89.9f, false}, {90, true}, {140, true}, {89.99f, false}};
  for (const auto& c : cases) {
    engine::EngineAccess::setSpeedReading(reading, c.kmh);
    g.speed();
    EXPECT_EQ(t.find("Overspeed").activeSelf(), c.warned) << c.kmh;
    EXPECT_EQ(t.find("DashboardImage").activeSelf(), c.warned) << c.kmh;
  }
}

} // namespace
