// Widgets, device services, the clock, and what lives across scene loads.

#include "support/TestRuntime.h"

#include "engine/AppDevice.h"
#include "engine/WebOpener.h"

#include "platform/Widgets.h"

#include <gtest/gtest.h>

namespace {

// Clamping and refusals are checked by driving each widget directly and counting what its
// callbacks receive. Of three clicks only the first may count, as the second meets a button that
// is not interactable and the third a hidden one.
TEST(Widgets, FillIsClampedAndButtonsRunOnlyWhenActiveAndInteractable) {
  test::TestRuntime t;
  t.scenes.add("s", [](engine::Scene& s) {
    s.create("Gauge").add<Image>();
    s.create("Play").add<Button>();
    s.create("Volume").add<Slider>();
  });
  t.begin();
  auto& gauge = *t.find("Gauge").get<Image>();
  gauge.setFillAmount(1.5f);
  EXPECT_EQ(gauge.fillAmount(), 1.0f);
  gauge.setFillAmount(-0.1f);
  EXPECT_EQ(gauge.fillAmount(), 0.0f);

  int clicks = 0;
  auto& play = *t.find("Play").get<Button>();
  play.onClick.push_back([&] { ++clicks; });
  EXPECT_TRUE(play.click());
  play.setInteractable(false);
  EXPECT_FALSE(play.click());
  // Made interactable again before hiding, so that the next refusal can come only from the object
  // being inactive.
  play.setInteractable(true);
  hide(t.find("Play"));
  EXPECT_FALSE(play.click());
  EXPECT_EQ(clicks, 1);

  std::vector<float> seen;
  auto& slider = *t.find("Volume").get<Slider>();
  slider.onValueChanged.push_back([&](float v) { seen.push_back(v); });
  slider.setValue(0.5f);
  slider.setValue(0.5f); // unchanged: no notification
  slider.setValue(2.0f); // clamped to the maximum
  EXPECT_EQ(seen, (std::vector<float>{0.5f, 1.0f}));
}

TEST(Device, WebAddressesAreHttpOrHttpsOnly) {
  struct Case {
    const char* address;
    bool accepted;
  } cases[] = {
      {"https://example.org/privacy", true},
      {"http://example.org", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"https://", false},
      {"https://example.org/a b", false},
      {"https://example.org/\"; rm -rf ~", false},
      {"https://-oProxyCommand=x", false},
      {"market://details?id=x", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(engine::isWebAddress(c.address), c.accepted) << c.address;

  test::TestRuntime t;
  t.scenes.add("s", [](engine::Scene& s) { s.create("A"); });
  t.begin();
  std::vector<std::string> opened;
  // The opener only records the address, so no browser starts. The file address must never reach
  // it.
  t.backends.device.setOpener([&](std::string_view a) {
    opened.emplace_back(a);
    return true;
  });
  t.runtime->device().openUrl("https://example.org/privacy");
  t.runtime->device().openUrl("file:///etc/passwd");
  EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/privacy"}));
}

// Two devices with the same seed must agree on every draw. Over 400 draws from four values,
// missing one is practically impossible, so an absent 3 would mean the upper bound is left out.
TEST(Device, RandomIntegersCoverBothBoundsAndFollowTheSeed) {
  engine::Journal journal;
  engine::AppDevice a(journal, 7), b(journal, 7);
  std::set<int> seen;
  for (int i = 0; i < 400; ++i) {
    const int k = a.randomInt(0, 3);
    EXPECT_EQ(k, b.randomInt(0, 3));
    seen.insert(k);
  }
  EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3}));
}

// Where an app cannot end itself (the browser), quitting is the quitter's: the run goes on.
TEST(Device, QuitEndsTheRunUnlessAQuitterTakesIt) {
  engine::Journal journal;
  engine::AppDevice plain(journal, 1);
  plain.quit();
  EXPECT_TRUE(plain.quitRequested());

  engine::AppDevice browser(journal, 1);
  int quits = 0;
  // The quitter runs at each call, twice here, and quitRequested stays false.
  browser.setQuitter([&quits] { ++quits; });
  browser.quit();
  browser.quit();
  EXPECT_EQ(quits, 2);
  EXPECT_FALSE(browser.quitRequested());
}

// The first frame has time 0 and step 0. The time after 100000 steps is compared exactly, so the
// clock must multiply the step by the frame number; adding 1/60 over and over would gather
// rounding errors.
TEST(Clock, FrameKCarriesKTimesTheStep) {
  engine::FrameClock clock;
  clock.beginFirstFrame();
  EXPECT_EQ(clock.time(), 0.0);
  EXPECT_EQ(clock.deltaTime(), 0.0f);
  for (int k = 1; k <= 100000; ++k)
    clock.advance(1.0 / 60.0);
  EXPECT_EQ(clock.time(), 100000 * (1.0 / 60.0));
  EXPECT_FLOAT_EQ(clock.deltaTime(), 1.0f / 60.0f);
}

// Lives in the menu scene only, so a setting that still holds in Gameplay was carried over the
// load and not made again. Its last three calls leave the log, ad and device events looked for at
// the end.
class SetsSettings : public Behaviour {
public:
  void start() override {
    audio().setMasterVolume(0);
    device().setKeepAwake(true);
    clock().setTimeScale(1);
    log("koko");
    ads().showInterstitial();
    device().vibrate();
  }
};

TEST(SceneLoads, SettingsLiveOnAndLoadsHappenAtTheEndOfTheFrame) {
  test::TestRuntime t;
  t.scenes.add("menu", [](engine::Scene& s) { s.create("A").addBehaviour<SetsSettings>(); })
      .add("Gameplay", [](engine::Scene& s) { s.create("B"); });
  auto& rt = t.begin();
  EXPECT_EQ(rt.audio().masterVolume(), 0.0f);
  rt.load("Gameplay");
  EXPECT_EQ(rt.activeName(), "menu"); // still this frame's scene
  t.frames(1);
  EXPECT_EQ(rt.activeName(), "Gameplay");
  // Build indices follow the order of the add calls, from 0, so Gameplay is 1.
  EXPECT_EQ(rt.activeBuildIndex(), 1);
  EXPECT_EQ(rt.audio().masterVolume(), 0.0f);
  EXPECT_TRUE(rt.device().keepAwake());

  rt.reloadActive();
  t.frames(1);
  EXPECT_EQ(rt.activeName(), "Gameplay");
  // One event from the load and one from the reload: reloading the same scene counts as entering
  // it again.
  EXPECT_EQ(rt.events().find("scene", "Gameplay").size(), 2u);

  // An unknown name leaves the current scene running and records one fault.
  rt.load("garage"); // not in the build list
  t.frames(1);
  EXPECT_EQ(rt.activeName(), "Gameplay");
  EXPECT_EQ(t.faults().size(), 1u);

  for (const char* kind : {"log", "ad", "device"})
    EXPECT_FALSE(rt.events().find(kind).empty());
}

TEST(EventPrinting, LinesRepeatedInConsecutiveFramesFoldIntoOne) {
  std::vector<std::string> out;
  {
    // The printer is destroyed at the end of this block, before out is compared, so the list must
    // be complete by then.
    engine::EventPrinter print([&](const std::string& l) { out.push_back(l); });
    // Two lines every frame, as the route mode's camera angles.
    for (std::uint64_t f = 1; f <= 3; ++f) {
      print({f / 60.0, f, "log", "x  10"});
      print({f / 60.0, f, "log", "20"});
      // Marks the frame boundary, which separates a line repeated in the next frame from one
      // logged twice within a frame.
      print.endFrame(f);
    }
    print({5.0, 300, "ad", "showInterstitial"});
    print({5.0, 300, "ad", "showInterstitial"}); // twice in one frame: both printed
    print({5.1, 306, "log", "koko"});
  }
  // Frame 1 prints at once, at 1/60 = 0.017 s. Its repeats in frames 2 and 3 become one line each,
  // stamped with the last repeat, 3/60 = 0.050 s, and (x3) counts the first printing too.
  EXPECT_EQ(out, (std::vector<std::string>{
                     "[   0.017] log: x  10", "[   0.017] log: 20", "[   0.050] log: x  10 (x3)",
                     "[   0.050] log: 20 (x3)", "[   5.000] ad: showInterstitial",
                     "[   5.000] ad: showInterstitial", "[   5.100] log: koko"}));
}

} // namespace
