/*
 * Collects 2D shapes into one vertex list, one index list and a list of draw commands. The shape
 * calls all end in add, which applies the current transform and clip and either extends the last
 * command or starts a new one. Transform, clip stack and fill texture are state that affects later
 * calls only, and begin resets them all.
 */
#include "engine/render/DrawList2D.h"

#include <algorithm>

namespace engine {

namespace {

bool sameClip(Rect a, Rect b) {
  return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

} // namespace

void DrawList2D::begin(glm::ivec2 screenSize) {
  // At least one pixel each way, since the screen size is later divided by.
  screen_ = glm::max(screenSize, glm::ivec2(1));
  vertices_.clear();
  indices_.clear();
  commands_.clear();
  clips_.clear();
  // The fill source returns to the default handle, so useWhite has to be called again after each
  // begin.
  fillTexture_ = {};
  fillUv_ = glm::vec2(0.5f);
  transform();
}

void DrawList2D::transform(glm::mat2 linear, glm::vec2 offset) {
  linear_ = linear;
  offset_ = offset;
  transformed_ = linear != glm::mat2(1.0f) || offset != glm::vec2(0.0f);
}

Rect DrawList2D::clip() const {
  return clips_.empty() ? Rect{0, 0, static_cast<float>(screen_.x), static_cast<float>(screen_.y)}
                        : clips_.back();
}

void DrawList2D::pushClip(Rect rect) {
  // Storing the intersection means a nested clip can never reach outside its parent, and popping
  // simply restores the previous one.
  clips_.push_back(intersect(clip(), rect));
}

void DrawList2D::popClip() {
  if (!clips_.empty()) clips_.pop_back();
}

void DrawList2D::add(TextureHandle texture, std::span<const Vertex2D> vertices,
                     std::span<const std::uint32_t> localIndices) {
  const Rect c = clip();
  // Under an empty clip nothing is stored at all, not even vertices.
  if (c.w <= 0 || c.h <= 0 || localIndices.empty()) return;
  const auto base = static_cast<std::uint32_t>(vertices_.size());
  vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
  // Positions are transformed as they are stored, so a change of transform does not split a
  // command.
  if (transformed_)
    for (std::size_t i = base; i < vertices_.size(); ++i)
      vertices_[i].position = linear_ * vertices_[i].position + offset_;
  const auto first = static_cast<std::uint32_t>(indices_.size());
  // Indices are shifted to where the vertices landed: with 8 already stored, 0, 1, 2, 0, 2, 3
  // becomes 8, 9, 10, 8, 10, 11.
  for (std::uint32_t i : localIndices)
    indices_.push_back(base + i);
  const auto count = static_cast<std::uint32_t>(localIndices.size());
  // Only the last command can grow: its indices end where the new ones begin, and merging with an
  // earlier one would change the drawing order.
  if (!commands_.empty() && commands_.back().texture == texture &&
      sameClip(commands_.back().clip, c)) {
    commands_.back().count += count;
    return;
  }
  commands_.push_back({texture, c, first, count});
}

void DrawList2D::draw(TextureHandle texture, Rect to, Rect uv, glm::vec4 tint) {
  const Rgba8 colour = toRgba8(tint);
  const std::array<Vertex2D, 4> corners{
      Vertex2D{{to.x, to.y}, {uv.x, uv.y}, colour},
      Vertex2D{{to.right(), to.y}, {uv.right(), uv.y}, colour},
      Vertex2D{{to.right(), to.bottom()}, {uv.right(), uv.bottom()}, colour},
      Vertex2D{{to.x, to.bottom()}, {uv.x, uv.bottom()}, colour}};
  quad(texture, corners);
}

void DrawList2D::useWhite(TextureHandle texture, glm::vec2 uv) {
  fillTexture_ = texture;
  fillUv_ = uv;
}

void DrawList2D::fill(Rect to, glm::vec4 colour) {
  // With a texture set by useWhite, the zero-sized uv makes all four corners sample the same
  // point, so neighbouring texels stay out of the fill.
  if (fillTexture_ == TextureHandle{})
    draw(fillTexture_, to, {0, 0, 1, 1}, colour);
  else
    draw(fillTexture_, to, {fillUv_.x, fillUv_.y, 0, 0}, colour);
}

void DrawList2D::frame(Rect to, float thickness, glm::vec4 colour) {
  // Limited to half of each side so that opposite strips never overlap: thickness 5 on a 10 by 6
  // rectangle becomes 3. The side strips leave out the corners, which a translucent colour would
  // otherwise darken twice.
  const float t = std::min({thickness, to.w / 2, to.h / 2});
  fill({to.x, to.y, to.w, t}, colour);
  fill({to.x, to.bottom() - t, to.w, t}, colour);
  fill({to.x, to.y + t, t, to.h - 2 * t}, colour);
  fill({to.right() - t, to.y + t, t, to.h - 2 * t}, colour);
}

void DrawList2D::quad(TextureHandle texture, const std::array<Vertex2D, 4>& corners) {
  static constexpr std::array<std::uint32_t, 6> kQuad{0, 1, 2, 0, 2, 3};
  add(texture, corners, kQuad);
}

void DrawList2D::triangles(TextureHandle texture, std::span<const Vertex2D> vertices) {
  // Integer division drops the incomplete triangle: 8 vertices become 6.
  const std::size_t n = vertices.size() / 3 * 3;
  std::vector<std::uint32_t> local(n);
  for (std::size_t i = 0; i < n; ++i)
    local[i] = static_cast<std::uint32_t>(i);
  add(texture, vertices.first(n), local);
}

} // namespace engine
