/*
 * Draws a DrawList2D with GL and owns or tracks the textures its handles name. During a frame,
 * borrowed textures and pictures are turned into handles; at the end the vertices and indices are
 * uploaded once, and each command becomes a scissor box, a texture binding and an indexed draw.
 * Borrowed handles last until the next begin, while pictures stay for the life of the batch.
 */
#include "engine/render/Batch2D.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Maps pixels with y down to clip space with y up: on an 800 by 600 screen, pixel (200, 150)
// becomes (-0.5, 0.5).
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

// The order must match attribute numbers 0, 1 and 2 in the constructor's layout.
constexpr std::array<const char*, 3> kAttributes{"a_position", "a_uv", "a_colour"};

} // namespace

Batch2D::Batch2D()
    : program_(kVertex, kFragment, kAttributes), screenUniform_(program_.uniform("u_screen")),
      textureUniform_(program_.uniform("u_texture")),
      white_(Pixels(1, 1, Rgba8(255)), TextureOptions{false}) {
  constexpr auto stride = static_cast<GLsizei>(sizeof(Vertex2D));
  layout_.attribute(vertexBuffer_, 0, 2, GL_FLOAT, false, stride, offsetof(Vertex2D, position));
  layout_.attribute(vertexBuffer_, 1, 2, GL_FLOAT, false, stride, offsetof(Vertex2D, uv));
  // Normalised, so colour bytes 0 to 255 reach the shader as 0 to 1.
  layout_.attribute(vertexBuffer_, 2, 4, GL_UNSIGNED_BYTE, true, stride,
                    offsetof(Vertex2D, colour));
  indexBuffer_.bind(); // the element buffer binding belongs to the vertex array
  VertexArray::unbind();
}

void Batch2D::begin(glm::ivec2 screenSize) {
  // A borrowed handle is an index into this list, so one kept from an earlier frame would name
  // another texture or fall back to white.
  borrowed_.clear();
  borrowedHandles_.clear();
  list_.begin(screenSize);
}

TextureHandle Batch2D::borrow(const GlTexture& texture) {
  // The batch's own white pixel gets the default handle, so its draws merge with plain fills.
  if (&texture == &white_) return {};
  auto [found, added] = borrowedHandles_.try_emplace(
      &texture, TextureHandle{kBorrowed | static_cast<std::uint32_t>(borrowed_.size())});
  if (added) borrowed_.push_back(&texture);
  return found->second;
}

TextureHandle Batch2D::picture(const void* key, std::uint64_t version, const Pixels& pixels) {
  auto [found, added] = pictureIndex_.try_emplace(key, pictures_.size());
  if (added) {
    // The handle is worked out before the push, so the first picture gets id 1 and 0 remains the
    // white pixel.
    pictures_.push_back({version,
                         std::make_unique<GlTexture>(pixels, TextureOptions{true, false, false}),
                         TextureHandle{static_cast<std::uint32_t>(pictures_.size() + 1)}});
    return pictures_.back().handle;
  }
  Picture& p = pictures_[found->second];
  // New pixels go into the existing texture, so handles already given for this key stay good.
  if (p.version != version) p.texture->update(pixels);
  p.version = version;
  return p.handle;
}

const GlTexture& Batch2D::resolve(TextureHandle handle) const {
  if (handle.id & kBorrowed) {
    const std::uint32_t i = handle.id & ~kBorrowed;
    return i < borrowed_.size() ? *borrowed_[i] : white_;
  }
  if (handle.id == 0 || handle.id > pictures_.size()) return white_;
  return *pictures_[handle.id - 1].texture;
}

// Depth writes and the scissor test are put back at the end, but depth testing and face culling
// stay off and blending stays on; whatever draws next must set those itself.
void Batch2D::draw(const DrawList2D& list) {
  stats_ = {};
  if (list.commands().empty()) return;
  const glm::ivec2 screen = list.screen();
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Alpha has its own source factor so that an opaque target stays opaque: drawing 0.5 over 1
  // gives 0.5 + 0.5 = 1, where the colour factors would give 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glEnable(GL_SCISSOR_TEST);
  program_.use();
  program_.set(screenUniform_, glm::vec2(screen));
  program_.set(textureUniform_, 0);
  // Bound before the uploads, because an element buffer binding is recorded in the current vertex
  // array.
  layout_.bind();
  vertexBuffer_.stream(list.vertices().data(), list.vertices().size() * sizeof(Vertex2D));
  indexBuffer_.stream(list.indices().data(), list.indices().size() * sizeof(std::uint32_t));
  glActiveTexture(GL_TEXTURE0);
  for (const DrawCommand2D& c : list.commands()) {
    // GL's scissor box counts from the bottom-left corner.
    const int x0 = static_cast<int>(std::floor(c.clip.x));
    // Edges round outwards so that partly covered pixels are kept: 10.4 to 20.2 becomes 10 to 21.
    const int x1 = static_cast<int>(std::ceil(c.clip.right()));
    const int y0 = static_cast<int>(std::floor(c.clip.y));
    const int y1 = static_cast<int>(std::ceil(c.clip.bottom()));
    // On a screen 600 high, a clip from y 10 to 50 starts at 550 from the bottom and is 40 high.
    glScissor(x0, screen.y - y1, x1 - x0, y1 - y0);
    glBindTexture(GL_TEXTURE_2D, resolve(c.texture).id());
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
