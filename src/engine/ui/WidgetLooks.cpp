/*
 * Works out button colours and sprites, the triangles of partly filled images and aspect-fitted
 * rectangles as plain values, keeping no state between calls. Fills are built in fractions of the
 * unit square, y down, and each fraction is then mapped to both the screen rectangle and the
 * texture rectangle. The picture is therefore cut at the fill edge instead of squeezed.
 */
#include "engine/ui/WidgetLooks.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace engine {

glm::vec4 buttonTint(const Button& button, ButtonState state) {
  switch (state) {
  case ButtonState::Hovered:
    return button.hoverColor;
  case ButtonState::Pressed:
    return button.pressedColor;
  case ButtonState::Disabled:
    return button.disabledColor;
  case ButtonState::Normal:
    break;
  }
  return button.normalColor;
}

const Sprite* buttonSprite(const Button& button, ButtonState state, const Sprite* normal) {
  const Sprite* own = state == ButtonState::Hovered    ? button.hoverSprite
                      : state == ButtonState::Pressed  ? button.pressedSprite
                      : state == ButtonState::Disabled ? button.disabledSprite
                                                       : nullptr;
  return own ? own : normal;
}

namespace {

Vertex2D vertexAt(Rect to, Rect uv, glm::vec2 fraction, Rgba8 colour) {
  Vertex2D v;
  v.position = {to.x + to.w * fraction.x, to.y + to.h * fraction.y};
  v.uv = {uv.x + uv.w * fraction.x, uv.y + uv.h * fraction.y};
  v.colour = colour;
  return v;
}

// The point of the unit square's edge (0 to 1, y down) in the direction of `angle`, measured
// clockwise from straight up round the centre.
glm::vec2 edgeAt(double angle) {
  const glm::dvec2 d{std::sin(angle), -std::cos(angle)};
  // Dividing by the larger component pushes the direction out to the square's border. At 45
  // degrees both components are about 0.707 in size, so the scale is about 0.707 and the point is
  // the corner (1, 0). Sine and cosine are never both zero, so the divisor isn't either.
  const double scale = 0.5 / std::max(std::abs(d.x), std::abs(d.y));
  return glm::vec2(0.5 + d.x * scale, 0.5 + d.y * scale);
}

} // namespace

std::vector<Vertex2D> filledQuad(Rect to, Rect uv, Image::Fill method, bool fromEnd, float fill,
                                 glm::vec4 tint) {
  fill = std::clamp(fill, 0.0f, 1.0f);
  std::vector<Vertex2D> out;
  if (fill <= 0.0f) return out;
  const Rgba8 colour = toRgba8(tint);
  auto quad = [&](glm::vec2 a, glm::vec2 b) {
    const std::array<glm::vec2, 4> c{a, glm::vec2(b.x, a.y), b, glm::vec2(a.x, b.y)};
    for (int i : {0, 1, 2, 0, 2, 3})
      out.push_back(vertexAt(to, uv, c[static_cast<std::size_t>(i)], colour));
  };
  if (method == Image::Fill::Horizontal) {
    fromEnd ? quad({1.0f - fill, 0.0f}, {1.0f, 1.0f}) : quad({0.0f, 0.0f}, {fill, 1.0f});
    return out;
  }
  if (method == Image::Fill::Vertical) {
    // With y down, a column rising from the bottom starts at 1 - fill: a fill of 0.25 covers y
    // from 0.75 to 1.
    fromEnd ? quad({0.0f, 0.0f}, {1.0f, fill}) : quad({0.0f, 1.0f - fill}, {1.0f, 1.0f});
    return out;
  }
  // A dial: a fan round the centre through the edge points at each corner it passes.
  constexpr double kTau = 2.0 * std::numbers::pi;
  const double sweep = kTau * fill;
  // Corners strictly inside the sweep become fan points, as a triangle spanning one would slice it
  // off. A fill of 0.5 gives 0, 45, 135 and 180 degrees, so three triangles.
  std::vector<double> angles{0.0};
  for (double corner : {kTau / 8, 3 * kTau / 8, 5 * kTau / 8, 7 * kTau / 8})
    if (corner < sweep) angles.push_back(corner);
  angles.push_back(sweep);
  const glm::vec2 centre{0.5f, 0.5f};
  for (std::size_t i = 0; i + 1 < angles.size(); ++i) {
    glm::vec2 a = edgeAt(angles[i]), b = edgeAt(angles[i + 1]);
    if (fromEnd) {
      // Anticlockwise: the mirror image across the vertical line through the centre.
      a.x = 1.0f - a.x;
      b.x = 1.0f - b.x;
    }
    // Mirroring reverses the order of a and b round the centre, so the two dial directions wind
    // oppositely.
    out.push_back(vertexAt(to, uv, centre, colour));
    out.push_back(vertexAt(to, uv, a, colour));
    out.push_back(vertexAt(to, uv, b, colour));
  }
  return out;
}

Rect fitAspect(Rect to, glm::vec2 pictureSize) {
  if (pictureSize.x <= 0.0f || pictureSize.y <= 0.0f || to.w <= 0.0f || to.h <= 0.0f) return to;
  // The tighter side decides: a 200 by 100 picture in a 100 by 100 rectangle scales by 0.5 to 100
  // by 50, placed 25 down.
  const float scale = std::min(to.w / pictureSize.x, to.h / pictureSize.y);
  const glm::vec2 size = pictureSize * scale;
  return {to.x + (to.w - size.x) * 0.5f, to.y + (to.h - size.y) * 0.5f, size.x, size.y};
}

} // namespace engine
