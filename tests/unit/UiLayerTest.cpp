// The user interface drawn offscreen at 640 x 360 (a canvas of 1920 x 1080 at a third): the
// widgets' pictures checked where they must show, not against stored images.

#include "support/GlTestContext.h"
#include "support/TestRuntime.h"
#include "support/UiOffscreen.h"
#include "support/UiWidgets.h"

#include "engine/render/TextureCache.h"
#include "engine/scenes/ProceduralAssets.h"
#include "engine/ui/PointerRouter.h"
#include "engine/ui/UiComponents.h"
#include "engine/window/UiLayer.h"

#include "platform/Layout.h"
#include "platform/SnapList.h"
#include "platform/Widgets.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

namespace {

using engine::Rgba8;

// Builds small canvases, draws them offscreen and samples the pixels at points worked out from the
// layout numbers. Each test describes its scene in the function given to begin, calls draw for a
// picture, and reads it through at or countIn. Where a test changes the scene or sends pointer
// input, it draws again, because a picture already taken does not change. Rectangles from the
// layer and places given to hitAt are in screen pixels, while layouts and samples are in canvas
// units, three to a pixel.
const glm::ivec2 kScreen{640, 360};

using test::widget;

// Returns the Image so that the caller can go on to set its fill. Its position is relative to the
// parent, so a picture at {0, 0} starts at the parent's corner.
Image& picture(engine::Scene& s, const char* name, SceneObject* parent, glm::vec2 at,
               glm::vec2 size, glm::vec4 colour) {
  Image& image = widget(s, name, parent, at, size).add<Image>();
  image.color = colour;
  return image;
}

struct Drawn : test::UiOffscreen {
  Drawn() : UiOffscreen(kScreen) {}

  // Canvas units to pixels: a third.
  static Rgba8 at(const engine::Pixels& p, float x, float y) {
    // The cast drops the fraction, so canvas x 820 reads pixel 273. Sample points are kept well
    // inside or outside a shape, where that rounding cannot matter.
    return p.at(static_cast<int>(x / 3), static_cast<int>(y / 3));
  }
  // Counts the pixels near a colour. The right and bottom edges are left out, so rectangles that
  // share an edge, such as the two halves of the title, count no pixel twice.
  static int countIn(const engine::Pixels& p, engine::Rect canvasRect, Rgba8 c, int tol = 12) {
    int n = 0;
    for (int y = static_cast<int>(canvasRect.y / 3); y < static_cast<int>(canvasRect.bottom() / 3);
         ++y)
      for (int x = static_cast<int>(canvasRect.x / 3); x < static_cast<int>(canvasRect.right() / 3);
           ++x)
        n += test::near(p.at(x, y), c, tol);
    return n;
  }
};

const Rgba8 kBlack(0, 0, 0, 255);

TEST_F(Drawn, ImagesTintedFilledAndFadedWithTheirGroup) {
  begin([](engine::Scene& s, SceneObject& canvas) {
    picture(s, "Red", &canvas, {30, 30}, {300, 150}, {1, 0, 0, 1});
    Image& dial = picture(s, "Dial", &canvas, {600, 30}, {300, 300}, {0, 1, 0, 1});
    dial.fillMethod = Image::Fill::Radial;
    // The dial's centre is (750, 180), and the samples below lie 70 to the side and 80 up or down
    // from it, one in each of three quarters.
    dial.setFillAmount(0.25f);
    Image& bar = picture(s, "Bar", &canvas, {30, 600}, {600, 90}, {0, 0, 1, 1});
    // Fills 30 to 330 of a bar that ends at 630, so x 200 is blue and x 500 is bare.
    bar.setFillAmount(0.5f);
    SceneObject& faded = widget(s, "Faded", &canvas, {1200, 30}, {300, 300});
    faded.add<CanvasGroup>().setAlpha(0.5f);
    picture(s, "Inside", &faded, {0, 0}, {300, 300}, {1, 1, 1, 1});
  });
  const auto p = draw();
  EXPECT_TRUE(test::near(at(p, 150, 100), Rgba8(255, 0, 0, 255)));
  EXPECT_TRUE(test::near(at(p, 20, 20), kBlack));
  // A quarter dial: the top-right quarter only.
  EXPECT_TRUE(test::near(at(p, 820, 100), Rgba8(0, 255, 0, 255)));
  EXPECT_TRUE(test::near(at(p, 680, 100), kBlack));
  EXPECT_TRUE(test::near(at(p, 820, 260), kBlack));
  // Half a bar, from the left.
  EXPECT_TRUE(test::near(at(p, 200, 640), Rgba8(0, 0, 255, 255)));
  EXPECT_TRUE(test::near(at(p, 500, 640), kBlack));
  // White at half alpha over black.
  EXPECT_TRUE(test::near(at(p, 1350, 180), Rgba8(128, 128, 128, 255), 10));

  // Changes the group alone; the child's own colour stays opaque white, so only the inherited
  // alpha can make it vanish.
  t.find("Canvas/Faded").get<CanvasGroup>()->setAlpha(0.0f);
  EXPECT_TRUE(test::near(at(draw(), 1350, 180), kBlack));
}

TEST_F(Drawn, ButtonsShowTheirStatesAndWidgetsTheirRectanglesForPictureChecks) {
  begin([](engine::Scene& s, SceneObject& canvas) {
    picture(s, "Play", &canvas, {300, 300}, {600, 300}, {1, 1, 1, 1});
    s.find("Canvas/Play")->add<Button>();
    picture(s, "Locked", &canvas, {1200, 300}, {300, 300}, {1, 1, 1, 1});
    s.find("Canvas/Locked")->add<Button>().setInteractable(false);
  });
  auto p = draw();
  EXPECT_TRUE(test::near(at(p, 600, 450), Rgba8(255, 255, 255, 255)));
  // Not interactable: grey at half alpha.
  EXPECT_TRUE(test::near(at(p, 1350, 450), Rgba8(77, 77, 77, 255), 10));

  SDL_Event hover{};
  hover.type = SDL_MOUSEMOTION;
  // Canvas (600, 450), the middle of Play, is screen pixel (200, 150). The press below uses the
  // same place.
  hover.motion.x = 600 / 3;
  hover.motion.y = 450 / 3;
  layer->event(&t.scene(), hover);
  p = draw();
  EXPECT_TRUE(test::near(at(p, 600, 450), Rgba8(235, 235, 235, 255), 6));
  t.runtime->pointerDown(0, {200, 150});
  p = draw();
  // Three distinct whites tell the states apart: 255 at rest, 235 under the pointer, 184 while
  // pressed.
  EXPECT_TRUE(test::near(at(p, 600, 450), Rgba8(184, 184, 184, 255), 6));
  t.runtime->pointerUp(0, {200, 150});

  const auto rect = layer->screenRect(t.find("Canvas/Play"));
  // Stops the test here if there is no rectangle, since the lines below read through it.
  ASSERT_TRUE(rect);
  EXPECT_FLOAT_EQ(rect->x, 100.0f);
  EXPECT_FLOAT_EQ(rect->w, 200.0f);
  // A widget left out is neither drawn nor given a rectangle, though its object stays active in
  // the scene.
  layer->leaveOut(&t.find("Canvas/Play"));
  EXPECT_TRUE(test::near(at(draw(), 600, 450), kBlack));
  EXPECT_FALSE(layer->screenRect(t.find("Canvas/Play")));
  layer->leaveOut(nullptr);
}

TEST_F(Drawn, TextSitsInItsRectangleAndSlidersShowTheirValue) {
  begin([](engine::Scene& s, SceneObject& canvas) {
    Text& title = widget(s, "Title", &canvas, {300, 60}, {1200, 200}).add<Text>();
    title.setText("PLAY");
    title.fontSize = 120;
    title.color = {1, 0.8f, 0, 1};
    title.bold = true;
    SceneObject& age = widget(s, "Age", &canvas, {300, 600}, {900, 60});
    age.add<Image>().color = {0.3f, 0.3f, 0.3f, 1};
    auto& slider = age.add<Slider>();
    slider.minValue = 0;
    slider.maxValue = 100;
    // 25 of 0 to 100 on a track from 300 to 1200 puts the handle at 300 + 225 = 525.
    slider.setValue(25);
  });
  const auto p = draw();
  const Rgba8 gold(255, 204, 0, 255);
  // The tolerance lets in edge pixels blended with the black behind, and the count is a loose
  // floor, so the exact glyph shapes do not matter.
  EXPECT_GT(countIn(p, {300, 60, 1200, 200}, gold, 30), 150);
  // A strip across the whole canvas between the title, which ends at y 260, and the slider, which
  // starts at 600: no text may spill into it.
  EXPECT_EQ(countIn(p, {0, 300, 1920, 200}, gold, 30), 0);
  // Centred: about as much text left of the middle as right of it.
  const int left = countIn(p, {300, 60, 600, 200}, gold, 60);
  const int right = countIn(p, {900, 60, 600, 200}, gold, 60);
  EXPECT_NEAR(left, right, (left + right) / 5);
  // The filled quarter of the track, the handle at 25, the grey rest.
  EXPECT_TRUE(test::near(at(p, 400, 630), Rgba8(250, 199, 51, 255), 20));
  EXPECT_TRUE(test::near(at(p, 900, 630), Rgba8(77, 77, 77, 255), 10));
  EXPECT_TRUE(test::near(at(p, 525, 630), Rgba8(255, 255, 255, 255), 10));
}

TEST_F(Drawn, ASnappingListShowsItsPanelsOnlyInsideIt) {
  begin([](engine::Scene& s, SceneObject& canvas) {
    SceneObject& list = widget(s, "List", &canvas, {600, 300}, {600, 300});
    list.add<SnapList>().panelCount = 3;
    SceneObject& content = s.create("Content", &list);
    for (int k = 0; k < 3; ++k) {
      SceneObject& panel = s.create("Panel" + std::to_string(k), &content);
      auto& l = panel.add<Layout>();
      l.anchorMin = l.anchorMax = {0.5f, 0.5f};
      l.size = {300, 300};
      // Green rises with k, 128 then 191, so a sample tells which panel it hit.
      panel.add<Image>().color = {0, 0.5f + 0.25f * k, 1, 1};
    }
  });
  t.frames(1); // the panels laid out side by side
  const auto p = draw();
  // Panel 0 in the middle; panel 1 starts 375 units to the right, cut at the list's edge.
  EXPECT_TRUE(test::near(at(p, 900, 450), Rgba8(0, 128, 255, 255)));
  EXPECT_TRUE(test::near(at(p, 1160, 450), Rgba8(0, 191, 255, 255)));
  // Panel 1 would cover 1125 to 1425, but the list ends at 1200. So 1160 shows the panel and 1260,
  // which it would also cover, must stay black.
  EXPECT_TRUE(test::near(at(p, 1260, 450), kBlack));
}

TEST_F(Drawn, TurnedAndScaledWidgetsAreDrawnAndPressedWhereTheyShow) {
  begin([](engine::Scene& s, SceneObject& canvas) {
    // 600 x 150 turned 90 degrees on screen about its centre (900, 450): standing, 150 x 600.
    SceneObject& bar = widget(s, "Bar", &canvas, {900, 450}, {600, 150});
    // With the pivot in the middle, (900, 450) is the bar's centre and the turn leaves it in
    // place.
    bar.get<Layout>()->pivot = {0.5f, 0.5f};
    bar.add<Image>().color = {1, 0, 0, 1};
    bar.add<Button>();
    bar.setLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1)));
    // A panel halved about its top-left corner (1200, 0), its child with it.
    SceneObject& panel = widget(s, "Panel", &canvas, {1200, 0}, {600, 600});
    panel.setLocalScale({0.5f, 0.5f, 1.0f});
    // Halved about (1200, 0), the child's offset of 300 becomes 150 and so does its size: it
    // covers 1350 to 1500 across and 150 to 300 down.
    picture(s, "Green", &panel, {300, 300}, {300, 300}, {0, 1, 0, 1});
    s.find("Canvas/Panel/Green")->add<Button>();
  });
  const auto p = draw();
  EXPECT_TRUE(test::near(at(p, 900, 250), Rgba8(255, 0, 0, 255)));
  EXPECT_TRUE(test::near(at(p, 650, 450), kBlack)); // where the unturned bar would be
  EXPECT_TRUE(test::near(at(p, 1420, 220), Rgba8(0, 255, 0, 255)));
  // Inside the place Green would take if its parent were not scaled, 1500 to 1800 by 300 to 600.
  EXPECT_TRUE(test::near(at(p, 1700, 500), kBlack));
  const auto bar = layer->screenRect(t.find("Canvas/Bar"));
  ASSERT_TRUE(bar);
  // The rectangle is that of the turned bar: 825 / 3 = 275, with 150 / 3 = 50 across and 600 / 3 =
  // 200 down.
  EXPECT_NEAR(bar->x, 275.0f, 0.01f);
  EXPECT_NEAR(bar->w, 50.0f, 0.01f);
  EXPECT_NEAR(bar->h, 200.0f, 0.01f);
  const auto green = layer->screenRect(t.find("Canvas/Panel/Green"));
  ASSERT_TRUE(green);
  EXPECT_NEAR(green->x, 450.0f, 0.01f);
  EXPECT_NEAR(green->w, 50.0f, 0.01f);
  // The pointer finds them where they are drawn (screen pixels, y down).
  EXPECT_EQ(engine::hitAt(t.scene(), kScreen, {300, 90}).button,
            t.find("Canvas/Bar").get<Button>());
  // Canvas (660, 450), which only the unturned bar would cover. The last check does the same for
  // Green unscaled, at (1650, 450).
  EXPECT_FALSE(engine::hitAt(t.scene(), kScreen, {220, 150}).button);
  EXPECT_EQ(engine::hitAt(t.scene(), kScreen, {475, 75}).button,
            t.find("Canvas/Panel/Green").get<Button>());
  EXPECT_FALSE(engine::hitAt(t.scene(), kScreen, {550, 150}).button);
}

} // namespace
