// Widget looks without drawing: button states, filled bars and dials, kept proportions; and
// the sliders' whole-number setting.

#include "engine/ui/WidgetLooks.h"
#include "engine/scenes/ProceduralAssets.h"
#include "platform/Widgets.h"

#include <gtest/gtest.h>

namespace {

float area(const std::vector<engine::Vertex2D>& v) {
  float sum = 0.0f;
  for (std::size_t i = 0; i + 2 < v.size(); i += 3) {
    const glm::vec2 a = v[i].position, b = v[i + 1].position, c = v[i + 2].position;
    sum += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
  }
  return sum;
}

TEST(WidgetLooks, ButtonsShowTheColourAndSpriteOfTheirState) {
  Button button;
  engine::SpriteAsset normal("n", {}), pressed("p", {});
  button.pressedSprite = &pressed;
  EXPECT_EQ(engine::buttonTint(button, engine::ButtonState::Normal), glm::vec4(1.0f));
  EXPECT_LT(engine::buttonTint(button, engine::ButtonState::Pressed).r,
            engine::buttonTint(button, engine::ButtonState::Hovered).r);
  EXPECT_LT(engine::buttonTint(button, engine::ButtonState::Disabled).a, 1.0f);
  EXPECT_EQ(engine::buttonSprite(button, engine::ButtonState::Pressed, &normal), &pressed);
  EXPECT_EQ(engine::buttonSprite(button, engine::ButtonState::Hovered, &normal), &normal);
}

TEST(WidgetLooks, BarsAndDialsCoverTheirShareOfTheRectangle) {
  const engine::Rect to{10, 20, 200, 100};
  const engine::Rect uv{0, 0, 1, 1};
  for (float fill : {0.0f, 0.3f, 1.0f})
    for (bool end : {false, true}) {
      EXPECT_NEAR(
          area(engine::filledQuad(to, uv, Image::Fill::Horizontal, end, fill, {1, 1, 1, 1})),
          20000.0f * fill, 0.5f);
      EXPECT_NEAR(area(engine::filledQuad(to, uv, Image::Fill::Vertical, end, fill, {1, 1, 1, 1})),
                  20000.0f * fill, 0.5f);
    }
  // A bar from the left keeps its left edge and texture; from the end, its right edge.
  const auto left = engine::filledQuad(to, uv, Image::Fill::Horizontal, false, 0.25f, {1, 1, 1, 1});
  float minX = 1e9f, maxX = -1e9f, maxU = 0;
  for (auto& v : left) {
    minX = std::min(minX, v.position.x);
    maxX = std::max(maxX, v.position.x);
    maxU = std::max(maxU, v.uv.x);
  }
  EXPECT_FLOAT_EQ(minX, 10.0f);
  EXPECT_FLOAT_EQ(maxX, 60.0f);
  EXPECT_FLOAT_EQ(maxU, 0.25f);
  // A square dial sweeps equal areas between the corners and middles of its edges.
  const engine::Rect square{0, 0, 100, 100};
  for (float fill : {0.125f, 0.25f, 0.5f, 0.75f, 1.0f})
    EXPECT_NEAR(
        area(engine::filledQuad(square, uv, Image::Fill::Radial, false, fill, {1, 1, 1, 1})),
        10000.0f * fill, 0.5f)
        << fill;
  // Clockwise from the top: a quarter lies in the top-right quarter; anticlockwise top-left.
  for (auto& v : engine::filledQuad(square, uv, Image::Fill::Radial, false, 0.25f, {1, 1, 1, 1})) {
    EXPECT_GE(v.position.x, 50.0f - 1e-3f);
    EXPECT_LE(v.position.y, 50.0f + 1e-3f);
  }
  for (auto& v : engine::filledQuad(square, uv, Image::Fill::Radial, true, 0.25f, {1, 1, 1, 1}))
    EXPECT_LE(v.position.x, 50.0f + 1e-3f);
  float last = 0.0f;
  for (int k = 1; k <= 40; ++k) {
    const float a =
        area(engine::filledQuad(square, uv, Image::Fill::Radial, false, k / 40.0f, {1, 1, 1, 1}));
    EXPECT_GT(a, last);
    last = a;
  }
}

TEST(WidgetLooks, AspectIsKeptInsideTheRectangle) {
  const auto r = engine::fitAspect({0, 0, 200, 100}, {64, 64});
  EXPECT_FLOAT_EQ(r.w, 100.0f);
  EXPECT_FLOAT_EQ(r.h, 100.0f);
  EXPECT_FLOAT_EQ(r.x, 50.0f);
}

TEST(Slider, WholeNumbersRoundTheValueWithinTheBounds) {
  Slider age;
  age.minValue = 18;
  age.maxValue = 75;
  age.wholeNumbers = true;
  std::vector<float> seen;
  age.onValueChanged.push_back([&](float v) { seen.push_back(v); });
  age.setValue(30.4f);
  age.setValue(29.6f); // rounds to 30 again: no change, no notice
  age.setValue(99);
  EXPECT_EQ(seen, (std::vector<float>{30, 75}));
}

} // namespace
