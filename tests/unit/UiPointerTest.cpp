// The pointers in the user interface, headless at 1920 x 1080 (one canvas unit a pixel):
// several fingers at once on the driving controls, sliders, snapping lists, text fields, the
// steering wheel, the control-layout groups and the back key.

#include "support/TestRuntime.h"
#include "support/UiWidgets.h"

#include "engine/ui/BackKey.h"
#include "engine/ui/PointerRouter.h"
#include "engine/ui/UiComponents.h"
#include "engine/vehicles/DrivingControl.h"

#include "platform/Layout.h"
#include "platform/SnapList.h"
#include "platform/VehicleKit.h"
#include "platform/Widgets.h"

#include <gtest/gtest.h>

namespace {

using engine::DrivingInput;

using test::widget;

struct Ui : ::testing::Test {
  test::TestRuntime t;
  engine::DrivingInputs inputs;
  int clicks = 0, presses = 0, releases = 0;
  std::vector<std::string> picked;

  void build(const std::function<void(engine::Scene&, SceneObject&)>& more = {}) {
    t.scenes.add("s", [this, more](engine::Scene& s) {
      SceneObject& canvas = s.create("Canvas");
      canvas.add<Canvas>();
      // The pedal: a driving control whose bindings the vehicle package would run.
      SceneObject& pedal = widget(s, "Pedal", &canvas, {1600, 700}, {200, 300});
      pedal.add<Image>();
      pedal.add<Button>().onPress.push_back([this] { ++presses; });
      pedal.add<engine::DrivingControl>().input = DrivingInput::Throttle;
      SceneObject& left = widget(s, "Left", &canvas, {100, 800}, {200, 200});
      left.add<Image>();
      left.add<Button>();
      left.add<engine::DrivingControl>().input = DrivingInput::Left;
      SceneObject& ok = widget(s, "Ok", &canvas, {800, 100}, {300, 100});
      ok.add<Image>();
      auto& b = ok.add<Button>();
      b.onClick.push_back([this] { ++clicks; });
      b.onRelease.push_back([this] { ++releases; });
      SceneObject& age = widget(s, "Age", &canvas, {100, 100}, {600, 60});
      age.add<Image>();
      auto& slider = age.add<Slider>();
      slider.minValue = 18;
      slider.maxValue = 78;
      slider.wholeNumbers = true;
      if (more) more(s, canvas);
    });
    t.begin();
    t.pointerRouter.setDrivingInputs(&inputs);
  }
  engine::Runtime& rt() { return *t.runtime; }
  template <class C> C& get(const char* path) { return *t.find(path).get<C>(); }
};

TEST_F(Ui, TwoFingersSteerAndAccelerateAtOnceAndEachLetsGoOfItsOwn) {
  build();
  rt().pointerDown(1, {1700, 850}); // thumb on the pedal
  rt().pointerDown(2, {200, 900});  // the other on "left"
  EXPECT_TRUE(inputs.held(DrivingInput::Throttle));
  EXPECT_TRUE(inputs.held(DrivingInput::Left));
  // The pedal's own bindings wait for the vehicle package: the pointer did not run them.
  EXPECT_EQ(presses, 0);
  // The primary pointer is the first finger: the game's Input sees it, origin bottom left.
  EXPECT_TRUE(rt().input().pointerHeld());
  EXPECT_EQ(rt().input().pointerPosition(), glm::vec2(1700, 1080 - 850));
  rt().pointerMove(2, {600, 900}); // sliding off "left" keeps it held, as on a phone
  rt().pointerUp(1, {1700, 850});
  EXPECT_FALSE(inputs.held(DrivingInput::Throttle));
  EXPECT_TRUE(inputs.held(DrivingInput::Left));
  EXPECT_FALSE(rt().input().pointerHeld());
  rt().pointerUp(2, {600, 900});
  EXPECT_FALSE(inputs.held(DrivingInput::Left));

  // Keys and the pedal share the throttle.
  inputs.hold(99, DrivingInput::Throttle);
  rt().pointerDown(3, {1700, 850});
  rt().pointerUp(3, {1700, 850});
  EXPECT_TRUE(inputs.held(DrivingInput::Throttle));
}

TEST_F(Ui, AClickNeedsTheReleaseOverTheButtonThatWasPressed) {
  build();
  rt().pointerDown(0, {900, 150});
  EXPECT_EQ(t.pointerRouter.pressed(), &get<Button>("Canvas/Ok"));
  rt().pointerUp(0, {900, 150});
  EXPECT_EQ(clicks, 1);
  rt().pointerDown(0, {900, 150});
  rt().pointerMove(0, {900, 400});
  rt().pointerUp(0, {900, 400}); // let go elsewhere: released, no click
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(releases, 2);
  // A button hidden while pressed is let go in the next frame.
  rt().pointerDown(0, {900, 150});
  hide(t.find("Canvas/Ok"));
  t.frames(1);
  EXPECT_EQ(t.pointerRouter.pressed(), nullptr);
  // Losing focus lets every pointer go, without a click.
  show(t.find("Canvas/Ok"));
  rt().pointerDown(0, {900, 150});
  rt().pointerDown(1, {1700, 850});
  rt().pointersLost();
  EXPECT_FALSE(inputs.held(DrivingInput::Throttle));
  EXPECT_FALSE(rt().input().pointerHeld());
  EXPECT_EQ(clicks, 1);
}

TEST_F(Ui, ASliderFollowsThePointerInWholeNumbers) {
  build();
  std::vector<float> seen;
  get<Slider>("Canvas/Age").onValueChanged.push_back([&](float v) { seen.push_back(v); });
  rt().pointerDown(0, {400, 130}); // half way along
  EXPECT_FLOAT_EQ(get<Slider>("Canvas/Age").value(), 48);
  rt().pointerMove(0, {2000, 130}); // past the end: the top
  EXPECT_FLOAT_EQ(get<Slider>("Canvas/Age").value(), 78);
  rt().pointerMove(0, {100 + 600 * 12.2f / 60, 500}); // off the slider, still dragging
  rt().pointerUp(0, {0, 0});
  EXPECT_EQ(seen, (std::vector<float>{48, 78, 30}));
}

TEST_F(Ui, TheMouseMovesMouseXByItsPointerSpeedPressedOrNot) {
  build();
  rt().setPointerSpeed(0.5f);
  rt().pointerMove(0, {100, 100});
  t.frames(1);
  rt().pointerMove(0, {110, 100});
  rt().pointerMove(0, {130, 100});
  EXPECT_FLOAT_EQ(rt().input().axis("Mouse X"), 15.0f);
  t.frames(1);
  EXPECT_FLOAT_EQ(rt().input().axis("Mouse X"), 0.0f);
  // A finger that is not the primary pointer moves nothing.
  rt().pointerDown(1, {500, 500});
  rt().pointerDown(2, {500, 700});
  rt().pointerMove(2, {900, 700});
  EXPECT_FLOAT_EQ(rt().input().axis("Mouse X"), 0.0f);
}

struct Picker : Ui {
  void SetUp() override {
    build([this](engine::Scene& s, SceneObject& canvas) {
      SceneObject& list = widget(s, "Logos", &canvas, {600, 400}, {500, 300});
      list.add<SnapList>().panelCount = 6;
      SceneObject& content = s.create("Content", &list);
      for (int k = 0; k < 6; ++k) {
        std::string name = "Panel" + std::to_string(k);
        SceneObject& panel = s.create(name, &content);
        auto& l = panel.add<Layout>();
        l.anchorMin = l.anchorMax = {0.5f, 0.5f};
        l.size = {200, 200};
        panel.add<Image>();
        panel.add<Button>().onClick.push_back([this, name] { picked.push_back(name); });
      }
    });
  }
  SnapList& list() { return get<SnapList>("Canvas/Logos"); }
};

TEST_F(Picker, PanelsSitSideBySideAndTheListGlidesToThePanelItIsTold) {
  t.frames(1);
  // Panel 0 in the middle of the list, panel 1 a panel and a quarter to its right.
  rt().pointerDown(0, {850, 550});
  rt().pointerUp(0, {850, 550});
  EXPECT_EQ(picked, std::vector<std::string>{"Panel0"});
  rt().pointerDown(0, {850 + 200, 550}); // its left half, inside the list
  rt().pointerUp(0, {850 + 200, 550});
  EXPECT_EQ(picked.size(), 2u);
  EXPECT_EQ(picked.back(), "Panel1");
  // Outside the list nothing of it takes the pointer.
  rt().pointerDown(0, {850 + 500, 550});
  rt().pointerUp(0, {850 + 500, 550});
  EXPECT_EQ(picked.size(), 2u);

  list().goToPanel(4);
  t.wait(1.0);
  rt().pointerDown(0, {850, 550});
  rt().pointerUp(0, {850, 550});
  EXPECT_EQ(picked.back(), "Panel4");
}

TEST_F(Picker, AFlickMovesOnAPanelAndAPressThatDragsClicksNothing) {
  t.frames(1);
  // A quick flick to the left, starting on panel 0's button.
  rt().pointerDown(0, {850, 550});
  for (int i = 1; i <= 4; ++i) {
    rt().pointerMove(0, {850.0f - 25.0f * i, 550});
    t.frames(1);
  }
  rt().pointerUp(0, {750, 550});
  EXPECT_TRUE(picked.empty());
  EXPECT_EQ(list().panel(), 1);
  // A slow drag over most of two panels settles on the nearest.
  t.wait(1.0);
  rt().pointerDown(0, {850, 550});
  for (int i = 1; i <= 60; ++i) {
    rt().pointerMove(0, {850.0f - 9.0f * i, 550});
    t.frames(1);
  }
  t.frames(20);
  rt().pointerUp(0, {310, 550});
  EXPECT_EQ(list().panel(), 3);
}

TEST_F(Ui, ATextFieldTakesTheKeyboardUpToItsLengthAndShowsItsPlaceholderWhileEmpty) {
  build([](engine::Scene& s, SceneObject& canvas) {
    SceneObject& field = widget(s, "Name", &canvas, {100, 300}, {600, 90});
    field.add<Image>();
    field.add<engine::TextField>().maxLength = 5;
    s.create("Placeholder", &field).add<Text>().setText("Driver name");
    s.create("Text", &field).add<Text>();
  });
  auto& router = t.pointerRouter;
  router.typed("ignored"); // nothing takes the keyboard yet
  t.frames(1);
  EXPECT_TRUE(t.find("Canvas/Name/Placeholder").activeSelf());
  rt().pointerDown(0, {300, 340});
  rt().pointerUp(0, {300, 340});
  ASSERT_EQ(router.typing(), &get<engine::TextField>("Canvas/Name"));
  router.typed("Ayş");
  router.typed("e\tGül");
  EXPECT_EQ(get<Text>("Canvas/Name/Text").text(), "AyşeG");
  router.erase();
  EXPECT_EQ(get<Text>("Canvas/Name/Text").text(), "Ayşe");
  t.frames(1);
  EXPECT_FALSE(t.find("Canvas/Name/Placeholder").activeSelf());
  // A press elsewhere ends the typing.
  rt().pointerDown(0, {1000, 1000});
  rt().pointerUp(0, {1000, 1000});
  EXPECT_EQ(router.typing(), nullptr);
  router.typed("x");
  EXPECT_EQ(get<Text>("Canvas/Name/Text").text(), "Ayşe");
  // C1 controls (U+009B starts a terminal's escape sequence) and bidirectional overrides,
  // embeddings and isolates are dropped as the C0 controls are.
  rt().pointerDown(0, {300, 340});
  rt().pointerUp(0, {300, 340});
  router.erase();
  router.erase();
  router.typed("\u009b2J\u202e\u202a\u2066\u2069\u0085");
  EXPECT_EQ(get<Text>("Canvas/Name/Text").text(), "Ay2J");
}

TEST_F(Ui, TheWheelSteersWhileTurnedAndItsGroupShowsWithItsLayout) {
  build([](engine::Scene& s, SceneObject& canvas) {
    SceneObject& group = widget(s, "WheelLayout", &canvas, {0, 0}, {1920, 1080});
    group.add<engine::ControlLayoutGroup>().layout = ControlLayout::SteeringWheel;
    SceneObject& wheel = widget(s, "Wheel", &group, {100, 600}, {400, 400});
    wheel.add<Image>();
    wheel.add<engine::SteeringWheel>().lock = 180;
  });
  t.frames(1);
  EXPECT_FALSE(t.find("Canvas/WheelLayout").activeSelf());
  rt().vehicleKit().setControlLayout(ControlLayout::SteeringWheel);
  t.frames(1);
  EXPECT_TRUE(t.find("Canvas/WheelLayout").activeSelf());
  // From the top of the wheel a quarter turn anticlockwise: half of the lock to the left.
  rt().pointerDown(4, {300, 650});
  rt().pointerMove(4, {150, 800});
  t.frames(1);
  EXPECT_NEAR(inputs.steering(), 0.5f, 0.01f);
  rt().pointerUp(4, {150, 800});
  t.wait(1.0);
  EXPECT_FLOAT_EQ(inputs.steering(), 0.0f);
  // Hidden with its layout, a wheel held steers no more.
  rt().pointerDown(4, {300, 650});
  rt().pointerMove(4, {450, 800});
  rt().vehicleKit().setControlLayout(ControlLayout::TouchButtons);
  t.frames(2);
  EXPECT_FLOAT_EQ(inputs.steering(), 0.0f);
}

TEST_F(Ui, TheBackKeyPressesTheLastBackButtonOnScreen) {
  int paused = 0, closed = 0;
  build([&](engine::Scene& s, SceneObject& canvas) {
    SceneObject& pause = widget(s, "Pause", &canvas, {1700, 20}, {100, 100});
    pause.add<Button>().onClick.push_back([&] { ++paused; });
    pause.add<engine::BackButton>();
    SceneObject& panel = widget(s, "Panel", &canvas, {500, 300}, {900, 500});
    panel.setActive(false);
    SceneObject& close = widget(s, "Close", &panel, {800, 20}, {80, 80});
    close.add<Button>().onClick.push_back([&] { ++closed; });
    close.add<engine::BackButton>();
  });
  EXPECT_TRUE(engine::pressBack(t.scene(), rt().screenSize()));
  EXPECT_EQ(paused, 1);
  show(t.find("Canvas/Panel"));
  engine::pressBack(t.scene(), rt().screenSize());
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(paused, 1);
  get<Button>("Canvas/Panel/Close").setInteractable(false);
  get<Button>("Canvas/Pause").setInteractable(false);
  EXPECT_FALSE(engine::pressBack(t.scene(), rt().screenSize()));
}

TEST_F(Ui, TheBackKeyLeavesABackButtonThatAScreenCovers) {
  int closed = 0;
  build([&](engine::Scene& s, SceneObject& canvas) {
    SceneObject& list = widget(s, "LevelList", &canvas, {0, 0}, {1920, 1080});
    SceneObject& back = widget(s, "Back", &list, {20, 20}, {120, 80});
    back.add<Button>().onClick.push_back([&] { ++closed; });
    back.add<engine::BackButton>();
    SceneObject& loading = widget(s, "Loading", &canvas, {0, 0}, {1920, 1080});
    loading.add<Image>();
    loading.setActive(false);
  });
  show(t.find("Canvas/Loading"));
  EXPECT_FALSE(engine::pressBack(t.scene(), rt().screenSize()));
  EXPECT_EQ(closed, 0);
  t.find("Canvas/Loading").setActive(false);
  EXPECT_TRUE(engine::pressBack(t.scene(), rt().screenSize()));
  EXPECT_EQ(closed, 1);
}

} // namespace
