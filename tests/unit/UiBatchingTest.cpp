// The user interface batches: a HUD of many pictures and texts draws in a call or two, from
// one shared atlas, and a picture drawn from the atlas looks as it does from its own texture
// (its neighbours on the atlas never bleed into its edges).

#include "support/GlTestContext.h"
#include "support/TestRuntime.h"
#include "support/UiOffscreen.h"
#include "support/UiWidgets.h"

#include "engine/render/Batch2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scenes/ProceduralAssets.h"
#include "engine/ui/UiComponents.h"
#include "engine/window/UiLayer.h"

#include "platform/Layout.h"
#include "platform/Widgets.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <string>

namespace {

const glm::ivec2 kScreen{640, 360};

engine::ImageSource colour(glm::vec4 c, glm::ivec2 size) {
  engine::ImageSource s;
  s.colours = {c};
  s.size = size;
  return s;
}

engine::ImageSource gradient(glm::vec4 from, glm::vec4 to, bool down, glm::ivec2 size) {
  engine::ImageSource s;
  s.kind = engine::ImageSource::Kind::Gradient;
  s.colours = {from, to};
  s.down = down;
  s.size = size;
  return s;
}

using test::widget;

struct Hud : test::UiOffscreen {
  Hud() : UiOffscreen(kScreen) {}
};

TEST_F(Hud, ManyPicturesAndTextsDrawInAFewCalls) {
  // A driving HUD's worth: panels, icons of their own pictures, dials, bars, and texts at
  // several sizes in both faces, interleaved as the HUD interleaves them.
  for (int i = 0; i < 12; ++i)
    sprites.emplace_back("Icon" + std::to_string(i),
                         gradient({i / 12.0f, 0.2f, 1 - i / 12.0f, 1}, {1, 1, 1, 0.5f}, i % 2 == 0,
                                  {24 + 8 * i, 32 + 4 * i}));
  begin([this](engine::Scene& s, SceneObject& canvas) {
    for (int i = 0; i < 12; ++i) {
      const glm::vec2 at{40.0f + 150.0f * static_cast<float>(i % 6), 40.0f + 500.0f * (i / 6)};
      widget(s, "Panel" + std::to_string(i), &canvas, at, {140, 200}).add<Image>().color = {0, 0, 0,
                                                                                            0.5f};
      Image& icon = widget(s, "Icon" + std::to_string(i), &canvas, at, {100, 100}).add<Image>();
      icon.setSprite(sprites[static_cast<std::size_t>(i)]);
      icon.preserveAspect = i % 3 == 0;
      if (i % 4 == 1) {
        icon.fillMethod = Image::Fill::Radial;
        icon.setFillAmount(0.6f);
      }
      Text& label =
          widget(s, "Label" + std::to_string(i), &canvas, at + glm::vec2(0, 110), {140, 80})
              .add<Text>();
      label.setText(i % 2 ? "FUEL 72%" : "00:41");
      label.fontSize = 30.0f + 10.0f * static_cast<float>(i % 3);
      label.bold = i % 2 == 0;
    }
  });
  engine::DrawStats stats;
  draw(stats);
  // 36 widgets, 4 text sizes: before the shared atlas, a call nearly every widget.
  EXPECT_LE(stats.drawCalls, 2);
  EXPECT_GT(stats.triangles, 36);
  EXPECT_EQ(textures.atlas().pages(), 1u);
  // The next frame the same (nothing is placed again).
  engine::DrawStats again;
  draw(again);
  EXPECT_EQ(again.drawCalls, stats.drawCalls);
}

TEST_F(Hud, APictureFromTheAtlasLooksAsFromItsOwnTexture) {
  // Contrasting neighbours on the atlas: a gradient between a green and a magenta block,
  // stretched large and shrunk small, where linear filtering reads past the picture's edges.
  sprites.emplace_back("Green", colour({0, 1, 0, 1}, {16, 16}));
  sprites.emplace_back("Ramp", gradient({1, 0, 0, 1}, {0, 0, 1, 0.25f}, false, {20, 12}));
  sprites.emplace_back("Magenta", colour({1, 0, 1, 1}, {16, 16}));
  begin([this](engine::Scene& s, SceneObject& canvas) {
    widget(s, "G", &canvas, {0, 0}, {30, 30}).add<Image>().setSprite(sprites[0]);
    widget(s, "Big", &canvas, {60, 60}, {900, 600}).add<Image>().setSprite(sprites[1]);
    widget(s, "Small", &canvas, {1200, 60}, {31, 23}).add<Image>().setSprite(sprites[1]);
    widget(s, "M", &canvas, {1800, 900}, {30, 30}).add<Image>().setSprite(sprites[2]);
  });
  engine::DrawStats stats;
  const engine::Pixels fromAtlas = draw(stats);
  EXPECT_EQ(stats.drawCalls, 1);

  // The same rectangles from the picture's own clamped texture.
  target.bind();
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  engine::Batch2D batch;
  batch.begin(kScreen);
  batch.draw(textures.sprite(&sprites[0]), {0, 0, 10, 10});
  batch.draw(textures.sprite(&sprites[1]), {20, 20, 300, 200});
  batch.draw(textures.sprite(&sprites[1]), {400, 20, 31.0f / 3, 23.0f / 3});
  batch.draw(textures.sprite(&sprites[2]), {600, 300, 10, 10});
  batch.end();
  const engine::Pixels own = target.read();
  ASSERT_EQ(own.size(), fromAtlas.size());
  int differing = 0;
  for (int y = 0; y < own.height(); ++y)
    for (int x = 0; x < own.width(); ++x) {
      const engine::Rgba8 a = own.at(x, y), b = fromAtlas.at(x, y);
      differing += std::abs(a.r - b.r) > 2 || std::abs(a.g - b.g) > 2 || std::abs(a.b - b.b) > 2;
    }
  EXPECT_EQ(differing, 0);
}

} // namespace
