// User-interface layout: rectangles anchored to their parents on a canvas whose reference
// height matches the screen's, and the pointer path that presses buttons by their rectangles.

#include "support/TestRuntime.h"

#include "engine/ui/PointerRouter.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiLayout.h"
#include "platform/Camera.h"
#include "platform/Layout.h"
#include "platform/Widgets.h"

#include <gtest/gtest.h>

namespace {

Layout& layout(SceneObject& o, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 pivot,
               glm::vec2 offset, glm::vec2 size) {
  auto& l = o.add<Layout>();
  l.anchorMin = anchorMin;
  l.anchorMax = anchorMax;
  l.pivot = pivot;
  l.offset = offset;
  l.size = size;
  return l;
}

struct Case {
  const char* what;
  glm::vec2 anchorMin, anchorMax, pivot, offset, size;
  glm::ivec2 screen;
  engine::UiRect expected; // pixels, origin top-left
};

TEST(UiLayout, RectanglesFollowAnchorsPivotsAndTheCanvasScale) {
  // The parent is a 960 x 540 panel in the middle of the canvas (in reference units), so the
  // cases see a parent that is neither the screen nor at its origin.
  const Case cases[] = {
      // 1920 x 1080: one canvas unit is one pixel; the canvas is 1920 units wide.
      {"centred fixed size",
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0, 0},
       {200, 100},
       {1920, 1080},
       {860, 490, 200, 100}},
      {"top-right corner pinned",
       {1, 0},
       {1, 0},
       {1, 0},
       {-10, 20},
       {200, 100},
       {1920, 1080},
       {1230, 290, 200, 100}},
      {"bottom-left anchor, centre pivot",
       {0, 1},
       {0, 1},
       {0.5f, 0.5f},
       {0, 0},
       {100, 100},
       {1920, 1080},
       {430, 760, 100, 100}},
      {"stretched with margins",
       {0, 0},
       {1, 1},
       {0.5f, 0.5f},
       {5, 10},
       {-30, -40},
       {1920, 1080},
       {500, 300, 930, 500}},
      {"stretched across, fixed height at the top",
       {0, 0},
       {1, 0},
       {0.5f, 0},
       {0, 0},
       {0, 60},
       {1920, 1080},
       {480, 270, 960, 60}},
      // 1280 x 720: scale 2/3; the panel is 640 x 360 at (320, 180).
      {"centred at 1280x720",
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0, 0},
       {300, 150},
       {1280, 720},
       {540, 310, 200, 100}},
      {"stretched at 1280x720",
       {0, 0},
       {1, 1},
       {0.5f, 0.5f},
       {0, 0},
       {-60, -60},
       {1280, 720},
       {340, 200, 600, 320}},
      // 2400 x 1080: scale 1, the canvas is 2400 units wide; the panel spans 600 to 1800.
      {"top-right at 2400x1080",
       {1, 0},
       {1, 0},
       {1, 0},
       {0, 0},
       {200, 100},
       {2400, 1080},
       {1600, 270, 200, 100}},
      // 800 x 600: scale 5/9, the canvas 1440 units wide (narrower than the reference).
      {"pivot at a corner at 800x600",
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0, 0},
       {90, 0},
       {180, 90},
       {800, 600},
       {450, 300, 100, 50}},
  };
  for (const Case& c : cases) {
    test::TestRuntime t;
    t.scenes.add("ui", [&c](engine::Scene& s) {
      auto& canvas = s.create("Canvas");
      canvas.add<Canvas>();
      auto& panel = s.create("Panel", &canvas);
      // Half the parent each way, centred: the same in units on every screen.
      layout(panel, {0.25f, 0.25f}, {0.75f, 0.75f}, {0.5f, 0.5f}, {0, 0}, {0, 0});
      auto& widget = s.create("Widget", &panel);
      layout(widget, c.anchorMin, c.anchorMax, c.pivot, c.offset, c.size);
    });
    t.begin();
    auto rect = engine::rectOf(t.find("Canvas/Panel/Widget"), c.screen);
    ASSERT_TRUE(rect) << c.what;
    EXPECT_NEAR(rect->x, c.expected.x, 1e-3) << c.what;
    EXPECT_NEAR(rect->y, c.expected.y, 1e-3) << c.what;
    EXPECT_NEAR(rect->width, c.expected.width, 1e-3) << c.what;
    EXPECT_NEAR(rect->height, c.expected.height, 1e-3) << c.what;
  }
}

TEST(UiLayout, WidgetsWithoutALayoutFillTheirParentAndObjectsOutsideACanvasHaveNone) {
  test::TestRuntime t;
  t.scenes.add("ui", [](engine::Scene& s) {
    auto& canvas = s.create("Canvas");
    canvas.add<Canvas>().referenceSize = {1280, 720};
    auto& panel = s.create("Panel", &canvas);
    layout(panel, {0, 0}, {0, 0}, {0, 0}, {100, 50}, {400, 200});
    s.create("Plain", &panel);
    s.create("World");
  });
  t.begin();
  // Reference 1280 x 720 on a 1920 x 1080 screen: 1.5 pixels a unit.
  auto rect = engine::rectOf(t.find("Canvas/Panel/Plain"), {1920, 1080});
  ASSERT_TRUE(rect);
  EXPECT_FLOAT_EQ(rect->x, 150);
  EXPECT_FLOAT_EQ(rect->y, 75);
  EXPECT_FLOAT_EQ(rect->width, 600);
  EXPECT_FLOAT_EQ(rect->height, 300);
  auto whole = engine::rectOf(t.find("Canvas"), {1920, 1080});
  ASSERT_TRUE(whole);
  EXPECT_FLOAT_EQ(whole->width, 1920);
  EXPECT_FALSE(engine::rectOf(t.find("World"), {1920, 1080}));
}

TEST(UiLayout, CanvasesFoundOnceGiveTheSameDrawingOrder) {
  // Two canvases under a 3D object and a root, one inside the other, one hidden: the kept
  // list of outermost canvases lays out what a fresh search of the scene does, and follows
  // canvases shown and hidden later without looking again.
  test::TestRuntime t;
  t.scenes.add("ui", [](engine::Scene& s) {
    auto& world = s.create("World");
    auto& hud = s.create("Hud", &world);
    hud.add<Canvas>();
    auto& inner = s.create("Inner", &hud);
    inner.add<Canvas>();
    s.create("Widget", &inner);
    auto& menu = s.create("Menu");
    menu.add<Canvas>();
    s.create("Item", &menu);
    auto& hidden = s.create("Hidden");
    hidden.add<Canvas>();
    s.create("Item", &hidden);
    hidden.setActive(false);
  });
  t.begin();
  const auto canvases = engine::canvasesOf(t.scene());
  ASSERT_EQ(canvases.size(), 3u);
  auto names = [](const std::vector<engine::PlacedWidget>& widgets) {
    std::vector<std::string> out;
    for (const auto& w : widgets)
      out.push_back(w.object->name());
    return out;
  };
  const glm::ivec2 screen{1280, 720};
  EXPECT_EQ(names(engine::drawOrder(canvases, screen)),
            names(engine::drawOrder(t.scene(), screen)));
  t.find("Hidden").setActive(true);
  t.find("World").setActive(false);
  EXPECT_EQ(names(engine::drawOrder(canvases, screen)),
            (std::vector<std::string>{"Menu", "Item", "Hidden", "Item"}));
  EXPECT_EQ(names(engine::drawOrder(canvases, screen)),
            names(engine::drawOrder(t.scene(), screen)));
}

TEST(UiLayout, TheDrivingHudIsLeftOutWhileACutsceneCameraSees) {
  // The driving camera (depth 0) and a cut-scene camera (depth 1) over a canvas whose HUD
  // holds the pedals; the skip button is the canvas's own. Only the camera that sees (the
  // active one of highest depth) decides, for drawing and for presses alike.
  struct Setup {
    const char* what;
    bool cutsceneActive;
    int cutsceneDepth;
    bool hudShown;
  };
  const Setup setups[] = {
      {"the cut-scene camera sees", true, 1, false},
      {"the cut-scene camera is hidden", false, 1, true},
      {"the driving camera is deeper", true, -1, true},
      {"of equal depth the first in the scene sees", true, 0, true},
  };
  for (const Setup& setup : setups) {
    SCOPED_TRACE(setup.what);
    test::TestRuntime t;
    t.scenes.add("level", [&](engine::Scene& s) {
      s.create("DrivingCamera").add<Camera>();
      auto& cut = s.create("CutCam");
      cut.add<Camera>().depth = setup.cutsceneDepth;
      cut.add<engine::CutsceneCamera>();
      cut.setActive(setup.cutsceneActive);
      auto& canvas = s.create("Canvas");
      canvas.add<Canvas>();
      auto& hud = s.create("MainUI", &canvas);
      hud.add<engine::DrivingHud>();
      auto& pedal = s.create("Accelerator", &hud);
      layout(pedal, {1, 1}, {1, 1}, {1, 1}, {-40, -40}, {170, 280});
      pedal.add<Button>();
      auto& skip = s.create("Skip", &canvas);
      layout(skip, {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-40, 0}, {240, 100});
      skip.add<Button>();
    });
    t.begin();
    const glm::ivec2 screen{1280, 720};
    const auto widgets = engine::drawOrder(t.scene(), screen);
    auto listed = [&](const char* name) {
      for (const auto& w : widgets)
        if (w.object->name() == name) return true;
      return false;
    };
    EXPECT_EQ(listed("MainUI"), setup.hudShown);
    EXPECT_EQ(listed("Accelerator"), setup.hudShown);
    EXPECT_TRUE(listed("Skip"));
    SceneObject& pedal = t.find("Canvas/MainUI/Accelerator");
    const auto rect = engine::rectOf(pedal, screen);
    ASSERT_TRUE(rect);
    const glm::vec2 centre{rect->x + rect->width / 2, rect->y + rect->height / 2};
    EXPECT_EQ(engine::hitAt(t.scene(), screen, centre).button == pedal.get<Button>(),
              setup.hudShown);
    // The HUD's layer keeps the scene's cameras as it keeps its canvases.
    const auto cameras = engine::camerasOf(t.scene());
    EXPECT_EQ(engine::cutsceneSees(cameras), !setup.hudShown);
  }
}

class Clicks : public Behaviour {
public:
  std::vector<std::string> pressed;
};

// Four buttons in a row on a 1920 x 1080 canvas, 200 units wide each; the third is covered by
// a picture drawn after it, the fourth is not interactable; a hidden one sits on the first.
struct ClickScene {
  test::TestRuntime t;
  Clicks* clicks = nullptr;

  ClickScene() {
    t.scenes.add("ui", [this](engine::Scene& s) {
      clicks = &s.create("Log").addBehaviour<Clicks>();
      auto& canvas = s.create("Canvas");
      canvas.add<Canvas>();
      auto button = [&](const char* name, float x, SceneObject& parent) -> Button& {
        auto& o = s.create(name, &parent);
        layout(o, {0, 0}, {0, 0}, {0, 0}, {x, 100}, {200, 100});
        auto& b = o.add<Button>();
        b.onClick.push_back([this, name] { clicks->pressed.push_back(std::string(name)); });
        b.onPress.push_back(
            [this, name] { clicks->pressed.push_back(std::string(name) + " down"); });
        // The caption over the button passes the press on to it.
        auto& label = s.create("Label", &o);
        label.add<Image>();
        return b;
      };
      button("Visible", 0, canvas);
      button("Covered", 400, canvas);
      button("Disabled", 600, canvas).setInteractable(false);
      auto& hiddenPanel = s.create("HiddenPanel", &canvas);
      button("Hidden", 0, hiddenPanel);
      hiddenPanel.setActive(false);
      auto& cover = s.create("Cover", &canvas);
      layout(cover, {0, 0}, {0, 0}, {0, 0}, {350, 50}, {200, 300});
      cover.add<Image>();
    });
    t.begin();
  }
  // A click as a mouse makes it, at a place given in layout pixels (top-left origin).
  void clickAt(glm::vec2 at) {
    const glm::vec2 input{at.x, 1080.0f - at.y};
    t.runtime->pointer(true, input);
    t.runtime->pointer(false, input);
  }
  void clickCentreOf(std::string_view path) {
    clickAt(engine::rectOf(t.find(path), t.runtime->screenSize())->centre());
  }
};

TEST(UiPointer, ClicksPressOnlyVisibleUncoveredInteractableButtons) {
  ClickScene c;
  EXPECT_EQ(c.t.runtime->screenSize(), glm::ivec2(1920, 1080));
  c.clickCentreOf("Canvas/Visible");
  EXPECT_EQ(c.clicks->pressed, (std::vector<std::string>{"Visible down", "Visible"}));
  c.clicks->pressed.clear();
  // Hidden: the press lands on what is shown there, the visible button below the hidden one.
  c.clickCentreOf("Canvas/HiddenPanel/Hidden");
  EXPECT_EQ(c.clicks->pressed, (std::vector<std::string>{"Visible down", "Visible"}));
  c.clicks->pressed.clear();
  c.t.find("Canvas/Visible").setActive(false);
  c.clickCentreOf("Canvas/HiddenPanel/Hidden");
  c.clickCentreOf("Canvas/Covered");
  c.clickCentreOf("Canvas/Disabled");
  EXPECT_TRUE(c.clicks->pressed.empty()) << testing::PrintToString(c.clicks->pressed);
  // The uncovered edge of the covered button still takes a click; made interactable, so does
  // the other.
  c.clickAt({590, 190});
  c.t.find("Canvas/Disabled").get<Button>()->setInteractable(true);
  c.clickCentreOf("Canvas/Disabled");
  EXPECT_EQ(c.clicks->pressed,
            (std::vector<std::string>{"Covered down", "Covered", "Disabled down", "Disabled"}));
}

TEST(UiPointer, ReleasingAwayFromThePressedButtonIsNoClick) {
  ClickScene c;
  c.t.runtime->pointer(true, {100, 1080 - 150});
  EXPECT_TRUE(c.t.runtime->input().pointerHeld());
  c.t.runtime->pointer(true, {1000, 1080 - 900}); // dragged away, still held
  c.t.runtime->pointer(false, {1000, 1080 - 900});
  EXPECT_EQ(c.clicks->pressed, (std::vector<std::string>{"Visible down"}));
  EXPECT_FALSE(c.t.runtime->input().pointerHeld());
}

} // namespace
