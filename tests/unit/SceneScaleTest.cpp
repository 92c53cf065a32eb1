// The 3D scene at a render scale: drawn into fewer pixels and stretched over the whole
// picture, with the user interface drawn over it at the screen's own resolution (edges sharp
// to the pixel) and hit where it shows.

#include "support/GlTestContext.h"
#include "support/TestRuntime.h"
#include "support/UiWidgets.h"

#include "engine/Shape.h"
#include "engine/render/SceneScale.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/PointerRouter.h"
#include "engine/window/SceneLayer.h"
#include "engine/window/ScreenLayers.h"
#include "engine/window/UiLayer.h"

#include "platform/Camera.h"
#include "platform/Layout.h"
#include "platform/Widgets.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using engine::Rgba8;

TEST(RenderScale, OneWithinThePixelBudgetFewerPixelsBeyondItOrThePlayersSetting) {
  struct Case {
    glm::ivec2 screen;
    std::optional<float> setting;
    float scale;
  } cases[] = {
      {{1280, 720}, {}, 1.0f},     // the desktop's window, one to one as ever
      {{800, 360}, {}, 1.0f},      // a phone page at a pixel ratio of 1
      {{1440, 900}, {}, 1.0f},     // just within
      {{1280, 720}, 0.5f, 0.5f},   // the player asked for it
      {{2400, 1080}, 1.0f, 1.0f},  // the player asked for every pixel
      {{2400, 1080}, 0.1f, 0.25f}, // never below a quarter
  };
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(engine::renderScaleFor(c.screen, c.setting), c.scale)
        << c.screen.x << " x " << c.screen.y;
  // A phone of 2400 x 1080 at a pixel ratio of 3: the scene near the budget, in its shape.
  for (glm::ivec2 screen :
       {glm::ivec2(2400, 1080), glm::ivec2(3200, 1440), glm::ivec2(1920, 1080)}) {
    const glm::ivec2 size = engine::scaledSize(screen, engine::renderScaleFor(screen, {}));
    const double pixels = static_cast<double>(size.x) * size.y;
    EXPECT_LE(pixels, engine::kScenePixelBudget * 1.01) << screen.x;
    EXPECT_GE(pixels, engine::kScenePixelBudget * 0.99) << screen.x;
    EXPECT_NEAR(static_cast<double>(size.x) / size.y, static_cast<double>(screen.x) / screen.y,
                0.01);
  }
  EXPECT_EQ(engine::scaledSize({2400, 1080}, 0.5f), glm::ivec2(1200, 540));
}

// 960 x 540: a canvas of 1920 x 1080 at a half.
const glm::ivec2 kScreen{960, 540};
const Rgba8 kMagenta(255, 0, 255, 255);

struct ScaledScreen : ::testing::Test {
  test::GlTestContext gl{kScreen};
  test::TestRuntime t;
  engine::TextureCache textures;
  engine::Fonts fonts;
  engine::ScreenLayers layers;
  engine::SceneLayer* scene = nullptr;
  engine::RenderTarget target{kScreen};
  int clicks = 0;

  ScaledScreen() {
    t.backends.device.setScreenSize(kScreen);
    t.scenes.add("s", [this](engine::Scene& s) {
      auto& camera = s.create("Camera");
      camera.add<Camera>();
      camera.setLocalPosition({0, 2, -10});
      auto& ground = s.create("Ground");
      auto& plane = ground.add<engine::Shape>();
      plane.kind = engine::ShapeKind::Plane;
      plane.size = {400, 0, 400};
      plane.colour = {0.2f, 0.6f, 0.2f, 1};
      auto& box = s.create("Box");
      box.setLocalPosition({0, 2, 0});
      auto& shape = box.add<engine::Shape>();
      shape.size = Vec3(2.0f);
      shape.colour = {1, 0, 0, 1};
      SceneObject& canvas = s.create("Canvas");
      canvas.add<Canvas>();
      // 100, 60 to 300, 160 in pixels.
      SceneObject& ok = test::widget(s, "Ok", &canvas, {200, 120}, {400, 200});
      ok.add<Image>().color = {1, 0, 1, 1};
      ok.add<Button>().onClick.push_back([this] { ++clicks; });
    });
    t.begin();
    scene = &layers.add(std::make_unique<engine::SceneLayer>(textures));
    layers.add(std::make_unique<engine::UiLayer>(*t.runtime, textures, fonts));
  }

  engine::Pixels draw(std::optional<float> scale) {
    scene->setRenderScale(scale);
    target.bind();
    layers.draw(t.scene(), kScreen);
    auto p = target.read();
    test::keepPicture(p);
    return p;
  }
};

TEST_F(ScaledScreen, TheSceneFillsThePictureAndTheInterfaceIsSharpOnTopAndHitWhereItShows) {
  const engine::Pixels whole = draw(std::nullopt);
  EXPECT_FLOAT_EQ(scene->renderScale(), 1.0f); // within the budget: one to one
  const auto boxWhole = layers.screenRect(t.find("Box"));
  const engine::Pixels quarter = draw(0.25f);
  EXPECT_FLOAT_EQ(scene->renderScale(), 0.25f);

  // The scene covers the whole picture, as it does drawn one to one: sky above, ground below,
  // the box in the middle, and no corner left uncovered.
  int alike = 0, compared = 0;
  for (int y = 0; y < kScreen.y; y += 3)
    for (int x = 0; x < kScreen.x; x += 3) {
      if (x >= 90 && x < 310 && y >= 50 && y < 170) continue; // under the button
      ++compared;
      alike += test::near(whole.at(x, y), quarter.at(x, y), 40);
    }
  EXPECT_GT(alike, compared * 95 / 100) << alike << " of " << compared;
  for (glm::ivec2 corner :
       {glm::ivec2(2, 2), glm::ivec2(957, 2), glm::ivec2(2, 537), glm::ivec2(957, 537)})
    EXPECT_TRUE(test::near(whole.at(corner.x, corner.y), quarter.at(corner.x, corner.y), 24))
        << corner.x << ", " << corner.y << ": " << test::describe(quarter.at(corner.x, corner.y));
  EXPECT_GT(quarter.at(950, 4).b, quarter.at(950, 4).r + 30);     // the sky
  EXPECT_GT(quarter.at(950, 535).g, quarter.at(950, 535).r + 30); // the ground
  const Rgba8 middle = quarter.at(480, 270);
  EXPECT_TRUE(middle.r > 100 && middle.g < 60 && middle.b < 60) << test::describe(middle);

  // The button drawn at the screen's resolution: its edges fall between two pixels, as one to
  // one, not smeared over the four pixels of a scene pixel.
  for (const engine::Pixels* p : {&whole, &quarter}) {
    for (int y : {61, 110, 158}) {
      EXPECT_TRUE(test::near(p->at(100, y), kMagenta, 2)) << y;
      EXPECT_TRUE(test::near(p->at(299, y), kMagenta, 2)) << y;
      EXPECT_FALSE(test::near(p->at(99, y), kMagenta, 60)) << test::describe(p->at(99, y));
      EXPECT_FALSE(test::near(p->at(300, y), kMagenta, 60)) << test::describe(p->at(300, y));
    }
    for (int x : {101, 200, 298}) {
      EXPECT_TRUE(test::near(p->at(x, 60), kMagenta, 2)) << x;
      EXPECT_TRUE(test::near(p->at(x, 159), kMagenta, 2)) << x;
      EXPECT_FALSE(test::near(p->at(x, 59), kMagenta, 60)) << x;
      EXPECT_FALSE(test::near(p->at(x, 160), kMagenta, 60)) << x;
    }
  }

  // Where the layers say things show is where they show: the button at its drawn pixels, the
  // box where it shows one to one (in screen pixels, whatever the scene's own).
  const auto button = layers.screenRect(t.find("Canvas/Ok"));
  ASSERT_TRUE(button);
  EXPECT_FLOAT_EQ(button->x, 100);
  EXPECT_FLOAT_EQ(button->y, 60);
  EXPECT_FLOAT_EQ(button->w, 200);
  EXPECT_FLOAT_EQ(button->h, 100);
  const auto box = layers.screenRect(t.find("Box"));
  ASSERT_TRUE(box && boxWhole);
  EXPECT_NEAR(box->x, boxWhole->x, 4);
  EXPECT_NEAR(box->y, boxWhole->y, 4);
  EXPECT_NEAR(box->right(), boxWhole->right(), 4);
  EXPECT_NEAR(box->bottom(), boxWhole->bottom(), 4);
  // A finger on the button where it shows presses it, and a tap there clicks it.
  t.runtime->pointerDown(0, {button->x + 2, button->y + 2});
  EXPECT_EQ(t.pointerRouter.pressed(), t.find("Canvas/Ok").get<Button>());
  t.runtime->pointerUp(0, {button->x + 2, button->y + 2});
  EXPECT_EQ(clicks, 1);
  t.runtime->pointerDown(0, {button->x - 2, button->y + 50});
  EXPECT_EQ(t.pointerRouter.pressed(), nullptr);
  t.runtime->pointerUp(0, {button->x - 2, button->y + 50});
  EXPECT_EQ(clicks, 1);
}

} // namespace
