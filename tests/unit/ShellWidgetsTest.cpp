// The menu screen's small rules: the snapping list's bounds, the slider text's number format,
// the slider text outliving its object, and the forms of the main menu's web addresses.

#include "support/TestRuntime.h"

#include "platform/SnapList.h"
#include "platform/Widgets.h"
#include "shell/PictureList.h"
#include "shell/SCLIDERVALUETEXT.h"
#include "shell/WebAddresses.h"

#include <gtest/gtest.h>

namespace {

// An index past the end shows the last panel and a negative one the first: with 12 panels, 12
// gives 11. An empty list reports panel 0, so a caller must not take the result as proof that a
// panel exists.
TEST(SnapList, PanelsOutsideTheListGoToTheNearestEnd) {
  struct Case {
    int panels, asked, shown;
  } cases[] = {
      {12, 4, 4}, {12, 9, 9}, {12, 11, 11}, {12, 12, 11},
      {5, 9, 4},  {5, -1, 0}, {0, 3, 0},    {1, 9, 0},
  };
  for (const Case& c : cases) {
    SnapList list;
    list.panelCount = c.panels;
    list.goToPanel(c.asked);
    EXPECT_EQ(list.panel(), c.shown) << c.panels << " panels, asked for " << c.asked;
  }
}

// Trailing zeros and a bare decimal point are dropped, 0.1f must not show its binary rounding
// error, and 1234567 stays in full where printf's %g would give 1.23457e+06.
TEST(SliderText, GeneralFormat) {
  struct Case {
    float value;
    const char* text;
  } cases[] = {
      {30.0f, "30"}, {18.0f, "18"}, {33.5f, "33.5"},         {0.1f, "0.1"},
      {0.0f, "0"},   {-2.0f, "-2"}, {1234567.0f, "1234567"}, {42.25f, "42.25"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(generalNumber(c.value), c.text) << c.value;
}

// The text must read "0" straight after the start, before the slider has moved, so the label can't
// rely on change events alone.
TEST(SliderText, FollowsTheSliderAndStopsWhenItsObjectIsGone) {
  test::TestRuntime t;
  t.registry.add<SCLIDERVALUETEXT>("SCLIDERVALUETEXT");
  t.scenes.add("s", [](engine::Scene& s) {
    auto& slider = s.create("Slider");
    slider.add<Slider>().maxValue = 100;
    auto& value = s.create("Value", &slider);
    value.add<Text>();
    value.addBehaviour<SCLIDERVALUETEXT>();
  });
  t.begin();
  auto& slider = *t.find("Slider").get<Slider>();
  auto& text = *t.find("Slider/Value").get<Text>();
  EXPECT_EQ(text.text(), "0");
  slider.setValue(30);
  EXPECT_EQ(text.text(), "30");

  // The slider outlives its child here, so the next setValue still happens; the text staying at 30
  // instead of 40 shows nothing was written after the removal.
  t.find("Slider/Value").removeForGood();
  t.frames(1);
  slider.setValue(40); // the listener finds its text gone and does nothing
  EXPECT_EQ(text.text(), "30");
  EXPECT_TRUE(t.faults().empty());
}

// Index 3 is the first one outside a list of three, and negative indices take the same path:
// picture 0 plus a single warning.
TEST(PictureList, AStoredIndexOutsideTheListShowsTheFirstPictureWithOneWarning) {
  test::TestRuntime t;
  t.scenes.add("s", [](engine::Scene& s) { s.create("A"); });
  t.begin();
  Sprite a("a"), b("b"), c("c");
  List<Ref<Sprite>> pictures{&a, &b, &c};
  pictures.setName("DRIVERPIC");
  struct Case {
    int index;
    const char* shown;
    bool warned;
  } cases[] = {{0, "a", false}, {2, "c", false}, {3, "a", true}, {-1, "a", true}, {99, "a", true}};
  for (const Case& k : cases) {
    // Log lines are counted as a difference, so each case sees just its own warning.
    const auto before = t.logs().size();
    EXPECT_EQ(pictureAt(t.runtime->device(), pictures, k.index, "DRIVERIMAGE").name(), k.shown)
        << k.index;
    EXPECT_EQ(t.logs().size() - before, k.warned ? 1u : 0u) << k.index;
  }
  // This reads the warning left by the last case, index 99, so reordering the cases changes the
  // expected text.
  EXPECT_EQ(
      t.logs().back(),
      "warning: stored DRIVERIMAGE 99 is outside the 3 pictures of DRIVERPIC; showing picture 0");

  // With no pictures there is no picture 0 to fall back on, so even index 0 throws.
  List<Ref<Sprite>> none;
  EXPECT_THROW(pictureAt(t.runtime->device(), none, 0, "flagimage"), MissingReference);
}

TEST(WebAddresses, HttpsPrivacyPageAndTwoStoreListings) {
  EXPECT_TRUE(webaddresses::privacyPolicy().starts_with("https://"));
  for (std::string_view store : {webaddresses::rateUs(), webaddresses::moreGames()}) {
    EXPECT_TRUE(store.starts_with("https://")) << store;
    // The address must go on after "id=", or the listing would name no app.
    const auto at = store.find("/store/apps/details?id=");
    ASSERT_NE(at, std::string_view::npos) << store;
    EXPECT_GT(store.size(), at + std::string_view("/store/apps/details?id=").size()) << store;
  }
  EXPECT_NE(webaddresses::rateUs(), webaddresses::moreGames());
}

} // namespace
