#include "engine/render/Batch2D.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

const char* const kVertex = R"(#version 300 es
uniform vec2 u_screen;
in vec2 a_position;
in vec2 a_uv;
in vec4 a_colour;
out vec2 v_uv;
out vec4 v_colour;
void main() {
  v_uv = a_uv;
  v_colour = a_colour;
  gl_Position = vec4(a_position.x / u_screen.x * 2.0 - 1.0, 1.0 - a_position.y / u_screen.y * 2.0,
                     0.0, 1.0);
}
)";

const char* const kFragment = R"(#version 300 es
precision mediump float;
uniform sampler2D u_texture;
in vec2 v_uv;
in vec4 v_colour;
out vec4 fragColour;
void main() {
  fragColour = texture(u_texture, v_uv) * v_colour;
}
)";

constexpr std::array<const char*, 3> kAttributes{"a_position", "a_uv", "a_colour"};

bool sameClip(Rect a, Rect b) {
  return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

} // namespace

Batch2D::Batch2D()
    : program_(kVertex, kFragment, kAttributes), screenUniform_(program_.uniform("u_screen")),
      textureUniform_(program_.uniform("u_texture")),
      white_(Pixels(1, 1, Rgba8(255)), TextureOptions{false}) {
  constexpr auto stride = static_cast<GLsizei>(sizeof(Vertex2D));
  layout_.attribute(vertexBuffer_, 0, 2, GL_FLOAT, false, stride, offsetof(Vertex2D, position));
  layout_.attribute(vertexBuffer_, 1, 2, GL_FLOAT, false, stride, offsetof(Vertex2D, uv));
  layout_.attribute(vertexBuffer_, 2, 4, GL_UNSIGNED_BYTE, true, stride,
                    offsetof(Vertex2D, colour));
  indexBuffer_.bind(); // the element buffer binding belongs to the vertex array
  VertexArray::unbind();
}

void Batch2D::begin(glm::ivec2 screenSize) {
  screen_ = glm::max(screenSize, glm::ivec2(1));
  vertices_.clear();
  indices_.clear();
  commands_.clear();
  clips_.clear();
  transform();
}

void Batch2D::transform(glm::mat2 linear, glm::vec2 offset) {
  linear_ = linear;
  offset_ = offset;
  transformed_ = linear != glm::mat2(1.0f) || offset != glm::vec2(0.0f);
}

Rect Batch2D::clip() const {
  return clips_.empty() ? Rect{0, 0, static_cast<float>(screen_.x), static_cast<float>(screen_.y)}
                        : clips_.back();
}

void Batch2D::pushClip(Rect rect) {
  clips_.push_back(intersect(clip(), rect));
}

void Batch2D::popClip() {
  if (!clips_.empty()) clips_.pop_back();
}

void Batch2D::add(const GlTexture& texture, std::span<const Vertex2D> vertices,
                  std::span<const std::uint32_t> localIndices) {
  const Rect c = clip();
  if (c.w <= 0 || c.h <= 0 || localIndices.empty()) return;
  const auto base = static_cast<std::uint32_t>(vertices_.size());
  vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
  if (transformed_)
    for (std::size_t i = base; i < vertices_.size(); ++i)
      vertices_[i].position = linear_ * vertices_[i].position + offset_;
  const auto first = static_cast<std::uint32_t>(indices_.size());
  for (std::uint32_t i : localIndices)
    indices_.push_back(base + i);
  const auto count = static_cast<std::uint32_t>(localIndices.size());
  if (!commands_.empty() && commands_.back().texture == texture.id() &&
      sameClip(commands_.back().clip, c)) {
    commands_.back().count += count;
    return;
  }
  commands_.push_back({texture.id(), c, first, count});
}

void Batch2D::draw(const GlTexture& texture, Rect to, Rect uv, glm::vec4 tint) {
  const Rgba8 colour = toRgba8(tint);
  const std::array<Vertex2D, 4> corners{
      Vertex2D{{to.x, to.y}, {uv.x, uv.y}, colour},
      Vertex2D{{to.right(), to.y}, {uv.right(), uv.y}, colour},
      Vertex2D{{to.right(), to.bottom()}, {uv.right(), uv.bottom()}, colour},
      Vertex2D{{to.x, to.bottom()}, {uv.x, uv.bottom()}, colour}};
  quad(texture, corners);
}

void Batch2D::useWhite(const GlTexture& texture, glm::vec2 uv) {
  fillTexture_ = &texture;
  fillUv_ = uv;
}

void Batch2D::fill(Rect to, glm::vec4 colour) {
  if (fillTexture_ == &white_)
    draw(white_, to, {0, 0, 1, 1}, colour);
  else
    draw(*fillTexture_, to, {fillUv_.x, fillUv_.y, 0, 0}, colour);
}

void Batch2D::frame(Rect to, float thickness, glm::vec4 colour) {
  const float t = std::min({thickness, to.w / 2, to.h / 2});
  fill({to.x, to.y, to.w, t}, colour);
  fill({to.x, to.bottom() - t, to.w, t}, colour);
  fill({to.x, to.y + t, t, to.h - 2 * t}, colour);
  fill({to.right() - t, to.y + t, t, to.h - 2 * t}, colour);
}

void Batch2D::quad(const GlTexture& texture, const std::array<Vertex2D, 4>& corners) {
  static constexpr std::array<std::uint32_t, 6> kQuad{0, 1, 2, 0, 2, 3};
  add(texture, corners, kQuad);
}

void Batch2D::triangles(const GlTexture& texture, std::span<const Vertex2D> vertices) {
  const std::size_t n = vertices.size() / 3 * 3;
  std::vector<std::uint32_t> local(n);
  for (std::size_t i = 0; i < n; ++i)
    local[i] = static_cast<std::uint32_t>(i);
  add(texture, vertices.first(n), local);
}

void Batch2D::end() {
  stats_ = {};
  if (commands_.empty()) return;
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glEnable(GL_SCISSOR_TEST);
  program_.use();
  program_.set(screenUniform_, glm::vec2(screen_));
  program_.set(textureUniform_, 0);
  layout_.bind();
  vertexBuffer_.stream(vertices_.data(), vertices_.size() * sizeof(Vertex2D));
  indexBuffer_.stream(indices_.data(), indices_.size() * sizeof(std::uint32_t));
  glActiveTexture(GL_TEXTURE0);
  for (const Command& c : commands_) {
    // GL's scissor box counts from the bottom-left corner.
    const int x0 = static_cast<int>(std::floor(c.clip.x));
    const int x1 = static_cast<int>(std::ceil(c.clip.right()));
    const int y0 = static_cast<int>(std::floor(c.clip.y));
    const int y1 = static_cast<int>(std::ceil(c.clip.bottom()));
    glScissor(x0, screen_.y - y1, x1 - x0, y1 - y0);
    glBindTexture(GL_TEXTURE_2D, c.texture);
    glDrawElements(
        GL_TRIANGLES, static_cast<GLsizei>(c.count), GL_UNSIGNED_INT,
        reinterpret_cast<const void*>(static_cast<std::size_t>(c.first) * sizeof(std::uint32_t)));
    ++stats_.drawCalls;
    stats_.triangles += static_cast<int>(c.count / 3);
  }
  VertexArray::unbind();
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
}

} // namespace engine
