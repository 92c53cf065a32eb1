// The showroom over its fixture (tests/fixtures/showroom: a bus, a coach and a truck whose only
// list is one "pak" livery): the liveries painted and stored at the first start, the restore
// at later starts, the country, livery and save buttons, and the camera's poses. Paging,
// buying and the drag itself are timelines, in tests/scenarios/garage.

#include "app/GameClasses.h"
#include "garage/RotateCamWithTouch.h"
#include "garage/garage.h"
#include "garage/vehicleProperties.h"
#include "platform/Widgets.h"
#include "support/SourceTree.h"
#include "support/TestRuntime.h"
#include "unit/SceneFileTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

std::filesystem::path showroomFixture() {
  return test::fixture("showroom");
}

bool sameRotation(Quat a, Quat b, float tolerance = 1e-5f) {
  return std::abs(glm::dot(a, b)) > 1.0f - tolerance;
}

class Showroom : public ::testing::Test {
protected:
  void SetUp() override {
    // The one-run values outlive a scene; every test starts as a new run of the app.
    garage::vehicleNo = 0;
    garage::currentCountryName.clear();
    app::registerGameClasses(t.registry);
  }
  void TearDown() override {
    garage::vehicleNo = 0;
    garage::currentCountryName.clear();
  }

  // Enters the showroom on a screen of the given size and runs its first frame.
  void begin(glm::ivec2 screen = {1280, 720}) {
    t.backends.device.setScreenSize(screen);
    ASSERT_TRUE(t.begin(showroomFixture()));
  }
  garage& showroom() { return *t.find("Showroom").behaviour<garage>(); }
  RotateCamWithTouch& orbit() { return *t.find("Camera").behaviour<RotateCamWithTouch>(); }
  // The name of the livery vehicle n wears.
  std::string livery(int n) {
    const Texture* texture = propertiesOf(*showroom().vehicles[n]).busMat->mainTexture();
    return texture ? texture->name() : "none";
  }
  int countLogs(std::string_view part) {
    const auto lines = t.logs();
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) {
      return l.find(part) != std::string::npos;
    }));
  }
  void pointer(bool held, glm::vec2 at, float mouseX = 0) {
    t.backends.input.setPointer(held, at);
    t.backends.input.setAxis("Mouse X", mouseX);
  }

  test::FileRuntime t;
};

TEST_F(Showroom, FirstStartStoresTheChosenCountryAndPaintsItsFirstLiveryOnEveryVehicle) {
  garage::currentCountryName = "india";
  begin();
  for (int n = 0; n < 3; ++n)
    EXPECT_EQ(t.prefs.getString(std::to_string(n) + "_vehicleCurrentCountry"), "india") << n;
  EXPECT_EQ(livery(0), "bus_india_0");
  EXPECT_EQ(livery(1), "coach_india_0");
  // The truck has no "india" liveries: it keeps its own, and the rest of the start runs.
  EXPECT_EQ(livery(2), "truck_own");
  EXPECT_EQ(countLogs("vehicle 2 has no liveries for \"india\""), 1);
  EXPECT_EQ(t.prefs.getInt("permission"), 2);
  EXPECT_TRUE(showroom().isSlerp);
  // No livery index is stored: a missing one reads 0, the livery just painted.
  EXPECT_EQ(t.prefs.getInt("0_vehicleCurrenTexture"), 0);

  const auto lines = t.logs();
  const std::vector<std::string> setUp{"At start", "0_vehicleCurrentCountry",
                                       "1_vehicleCurrentCountry", "2_vehicleCurrentCountry"};
  auto at = std::find(lines.begin(), lines.end(), setUp[0]);
  ASSERT_NE(at, lines.end());
  for (const std::string& line : setUp) {
    at = std::find(at, lines.end(), line);
    EXPECT_NE(at, lines.end()) << line;
  }
  EXPECT_EQ(countLogs("pref 2"), 1);
}

TEST_F(Showroom, FirstStartWithNoCountryChosenKeepsEveryVehiclesOwnLivery) {
  begin();
  EXPECT_EQ(livery(0), "bus_own");
  EXPECT_EQ(livery(1), "coach_own");
  EXPECT_EQ(livery(2), "truck_own");
  EXPECT_EQ(t.prefs.getString("1_vehicleCurrentCountry"), "");
  EXPECT_EQ(countLogs("warning"), 0);
  EXPECT_EQ(t.prefs.getInt("coins"), 500);
  EXPECT_EQ(t.prefs.getInt("permission"), 2);
}

TEST_F(Showroom, LaterStartsRestoreTheStoredLiveries) {
  t.prefs.setInt("oneTIme", 1);
  t.prefs.setInt("coins", 1200);
  // The bus's stored livery lies past its three "pak" liveries (the list shrank).
  t.prefs.setString("0_vehicleCurrentCountry", "pak");
  t.prefs.setInt("0_vehicleCurrenTexture", 5);
  t.prefs.setString("1_vehicleCurrentCountry", "turky");
  t.prefs.setInt("1_vehicleCurrenTexture", 2);
  t.prefs.setString("2_vehicleCurrentCountry", "usa");
  begin();
  EXPECT_EQ(livery(0), "bus_pak_0");
  EXPECT_EQ(countLogs("0_vehicleCurrenTexture 5 is outside"), 1);
  EXPECT_EQ(livery(1), "coach_turky_2");
  EXPECT_EQ(livery(2), "truck_own");
  EXPECT_EQ(countLogs("vehicle 2 has no liveries for \"usa\""), 1);
  EXPECT_EQ(showroom().currVehicle, 3);
  // Not a first start: no coins, no "At start"; the rest of the start still runs.
  EXPECT_EQ(t.prefs.getInt("coins"), 1200);
  EXPECT_EQ(countLogs("At start"), 0);
  EXPECT_EQ(t.prefs.getInt("permission"), 2);
  EXPECT_TRUE(showroom().isSlerp);
}

TEST_F(Showroom, CountryAndLiveryButtonsPaintTheVehicleOnShowAndOnlySaveStores) {
  t.prefs.setInt("oneTIme", 1);
  begin();
  garage& g = showroom();
  g.garageTextures("brazeil");
  EXPECT_EQ(garage::currentCountryName, "brazeil");
  EXPECT_EQ(livery(0), "bus_own"); // choosing a country paints nothing
  g.setTextures(1);
  EXPECT_EQ(livery(0), "bus_brazeil_1");
  EXPECT_EQ(t.prefs.getString("0_vehicleCurrentCountry"), "");
  EXPECT_EQ(t.prefs.getInt("0_vehicleCurrenTexture"), 0);
  g.setCurrentTexturesCountryNumber();
  EXPECT_EQ(t.prefs.getString("0_vehicleCurrentCountry"), "brazeil");
  EXPECT_EQ(t.prefs.getInt("0_vehicleCurrenTexture"), 1);

  // A name outside the five is kept as the country but leaves the list in use.
  g.garageTextures("usa");
  EXPECT_EQ(garage::currentCountryName, "usa");
  g.setTextures(2);
  EXPECT_EQ(livery(0), "bus_brazeil_2");
}

TEST_F(Showroom, SavingWithoutALiveryButtonStoresLiveryZeroAndTheCountry) {
  t.prefs.setInt("oneTIme", 1);
  t.prefs.setInt("currentVehicle", 1);
  begin();
  showroom().garageTextures("pak");
  showroom().setCurrentTexturesCountryNumber();
  EXPECT_EQ(t.prefs.getString("1_vehicleCurrentCountry"), "pak");
  EXPECT_EQ(t.prefs.getInt("1_vehicleCurrenTexture"), 0);
}

TEST_F(Showroom, AStoredVehicleOutsideTheListShowsVehicleZero) {
  t.prefs.setInt("oneTIme", 1);
  t.prefs.setInt("currentVehicle", 9);
  begin();
  EXPECT_EQ(garage::vehicleNo, 0);
  EXPECT_EQ(countLogs("currentVehicle 9 is outside the 3 vehicles"), 1);
  EXPECT_EQ(t.prefs.getInt("currentVehicle"), 9); // only select stores a choice
  EXPECT_EQ(t.prefs.getInt("permission"), 2);
}

TEST_F(Showroom, TheCameraHoldsTheViewingPointsRotationWhileItGlides) {
  t.prefs.setInt("oneTIme", 1);
  begin();
  t.wait(1);
  showroom().nextVehicle();
  const SceneObject& view = t.find("Vehicles/Coach/View");
  for (int i = 0; i < 3; ++i) {
    t.wait(0.25);
    EXPECT_TRUE(sameRotation(t.find("Camera").rotation(), view.rotation())) << i;
  }
  t.wait(0.25);
  EXPECT_FALSE(showroom().isSlerp);
  EXPECT_TRUE(orbit().enabled());
  EXPECT_EQ(orbit().pos, view.position());
}

TEST_F(Showroom, TheDragStartAreaOfAFullHdScreen) {
  const ScreenRect area = dragStartArea({1920, 1080});
  EXPECT_FLOAT_EQ(area.x, 320);
  EXPECT_NEAR(area.y, 196.3636, 1e-4);
  EXPECT_FLOAT_EQ(area.width, 1280);
  EXPECT_FLOAT_EQ(area.height, 1080);
  // Whole pixels for the left edge: 1000 / 6 is 166.
  EXPECT_FLOAT_EQ(dragStartArea({1000, 600}).x, 166);

  t.prefs.setInt("oneTIme", 1);
  begin({1920, 1080});
  t.wait(1); // arrived: the orbit takes its start area now
  struct Case {
    glm::vec2 press;
    bool drags;
  } cases[] = {{{100, 500}, false},    {{960, 100}, false},  {{960, 540}, true},
               {{320, 196.37f}, true}, {{1600, 540}, false}, {{319, 540}, false}};
  for (const auto& c : cases) {
    pointer(true, c.press);
    t.frames(1);
    EXPECT_EQ(orbit().shouldRotate, c.drags) << c.press.x << " " << c.press.y;
    pointer(false, c.press);
    t.frames(1);
  }
}

TEST_F(Showroom, TheControlsFadeOutWhileDraggingAndBackInAfterwards) {
  t.prefs.setInt("oneTIme", 1);
  begin();
  t.wait(1);
  const CanvasGroup& controls = *t.find("Canvas").get<CanvasGroup>();
  pointer(true, {640, 400});
  t.frames(1);
  EXPECT_TRUE(orbit().dofade);
  t.wait(0.25);
  EXPECT_NEAR(controls.alpha(), 0.5f, 0.02f); // in-out quadratic: half way at half time
  t.wait(0.25);
  EXPECT_FLOAT_EQ(controls.alpha(), 0.0f);
  pointer(false, {640, 400});
  t.frames(1);
  EXPECT_FALSE(orbit().dofade);
  t.wait(0.5);
  EXPECT_FLOAT_EQ(controls.alpha(), 1.0f);
}

TEST_F(Showroom, ReleasedTheCameraEasesBackByAFixedShareOfTheWayEachFrame) {
  t.prefs.setInt("oneTIme", 1);
  begin();
  t.wait(1);
  SceneObject& camera = t.find("Camera");
  const Vec3 rest = orbit().pos;
  const Quat restRotation = orbit().rot;
  // A quarter turn clockwise seen from above about the bus at the origin.
  pointer(true, {640, 400}, 60);
  t.frames(1);
  EXPECT_NEAR(distance(camera.position(), Vec3(8, 2, 0)), 0.0f, 1e-4f);
  EXPECT_TRUE(sameRotation(camera.rotation(),
                           glm::angleAxis(glm::radians(-90.0f), Vec3(0, 1, 0)) * restRotation));
  pointer(false, {640, 400});
  t.frames(1);
  // dt x 5 = 1/12 of the remaining way
  EXPECT_NEAR(distance(camera.position(), Vec3(8, 2, 0) + (rest - Vec3(8, 2, 0)) / 12.0f), 0.0f,
              1e-4f);
  // Pressed again before it is back: the orbit turns it from where it is.
  const Pose between{camera.position(), camera.rotation()};
  pointer(true, {640, 400}, 60);
  t.frames(1);
  const Pose turned = orbitAbout(between, t.find("Vehicles/Bus").position(), 90);
  EXPECT_NEAR(distance(camera.position(), turned.position), 0.0f, 1e-4f);
  EXPECT_TRUE(sameRotation(camera.rotation(), turned.rotation));
  pointer(false, {640, 400});
  t.wait(3);
  EXPECT_NEAR(distance(camera.position(), rest), 0.0f, 1e-3f);
  EXPECT_TRUE(sameRotation(camera.rotation(), restRotation));
}

TEST(OrbitMath, ClockwiseSeenFromAboveAndNormalisedInterpolation) {
  const Pose behind{{0, 2, -8}, identityRotation()};
  const Pose turned = orbitAbout(behind, {0, 0, 0}, 90);
  EXPECT_NEAR(distance(turned.position, Vec3(8, 2, 0)), 0.0f, 1e-5f);
  const Pose back = orbitAbout(turned, {0, 0, 0}, -90);
  EXPECT_NEAR(distance(back.position, behind.position), 0.0f, 1e-5f);
  // About a centre away from the origin.
  EXPECT_NEAR(distance(orbitAbout({{10, 0, 5}, identityRotation()}, {10, 0, 0}, 180).position,
                       Vec3(10, 0, -5)),
              0.0f, 1e-5f);

  const Quat a = identityRotation();
  const Quat b = glm::angleAxis(glm::radians(90.0f), Vec3(0, 1, 0));
  EXPECT_TRUE(sameRotation(nlerp(a, b, 0), a));
  EXPECT_TRUE(sameRotation(nlerp(a, b, 1), b));
  EXPECT_TRUE(sameRotation(nlerp(a, b, 0.5f), glm::angleAxis(glm::radians(45.0f), Vec3(0, 1, 0))));
  // The short way round, whichever sign the target has.
  EXPECT_TRUE(sameRotation(nlerp(a, -b, 0.5f), nlerp(a, b, 0.5f)));
}

} // namespace
