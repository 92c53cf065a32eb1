#include "engine/render/SceneScale.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// One triangle that covers the viewport: corners at (-1, -1), (3, -1) and (-1, 3).
const char* const kStretchVertex = R"(#version 300 es
out vec2 uv;
void main() {
  vec2 corner = vec2(float((gl_VertexID & 1) << 2), float((gl_VertexID & 2) << 1)) - 1.0;
  uv = corner * 0.5 + 0.5;
  gl_Position = vec4(corner, 0.0, 1.0);
}
)";

const char* const kStretchFragment = R"(#version 300 es
precision mediump float;
in vec2 uv;
uniform sampler2D picture;
out vec4 colour;
void main() {
  colour = vec4(texture(picture, uv).rgb, 1.0);
}
)";

} // namespace

float renderScaleFor(glm::ivec2 screen, std::optional<float> setting) {
  if (setting) return std::clamp(*setting, kSmallestRenderScale, 1.0f);
  // Both sides shrink by the factor, so its square must fit the budget: four times the budget
  // gives 0.5. Doubles keep the product from overflowing an int.
  const double pixels = static_cast<double>(std::max(screen.x, 1)) * std::max(screen.y, 1);
  if (pixels <= kScenePixelBudget) return 1.0f;
  return static_cast<float>(std::sqrt(kScenePixelBudget / pixels));
}

glm::ivec2 scaledSize(glm::ivec2 screen, float scale) {
  return glm::max(glm::ivec2(glm::round(glm::vec2(screen) * scale)), glm::ivec2(1));
}

ScaledScene::ScaledScene() : program_(kStretchVertex, kStretchFragment) {
  texture_ = program_.uniform("picture");
}

ScaledScene::~ScaledScene() = default;

void ScaledScene::begin(glm::ivec2 size) {
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer_);
  glGetIntegerv(GL_VIEWPORT, viewport_);
  if (!target_ || target_->size() != size) {
    // Frees the old target before making its replacement, so the two never coexist.
    target_.reset();
    target_ = std::make_unique<RenderTarget>(size);
  }
  target_->bind();
}

void ScaledScene::finish() {
  // The scene's depth is not needed after this: a tiling GPU need not write it back.
  const GLenum depth = GL_DEPTH_STENCIL_ATTACHMENT;
  glInvalidateFramebuffer(GL_FRAMEBUFFER, 1, &depth);
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(framebuffer_));
  glViewport(viewport_[0], viewport_[1], viewport_[2], viewport_[3]);
  // The stretch covers every pixel and the layers above test no depth and no stencil: what the
  // screen held is not needed, so it is neither cleared nor read back (the screen's depth and
  // stencil keep whatever they held).
  if (framebuffer_ == 0) {
    const GLenum screen[] = {GL_COLOR, GL_DEPTH, GL_STENCIL};
    glInvalidateFramebuffer(GL_FRAMEBUFFER, 3, screen);
  }
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
#ifndef __EMSCRIPTEN__
  // A blit: the driver's own copy, which a software rasteriser does with a shader of its
  // own but nothing of the game's state; WebGL2 refuses a blit into a multisampled canvas.
  glBindFramebuffer(GL_READ_FRAMEBUFFER, target_->framebuffer());
  glBlitFramebuffer(0, 0, target_->size().x, target_->size().y, viewport_[0], viewport_[1],
                    viewport_[0] + viewport_[2], viewport_[1] + viewport_[3], GL_COLOR_BUFFER_BIT,
                    GL_LINEAR);
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(framebuffer_));
#else
  program_.use();
  program_.set(texture_, 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, target_->texture());
  empty_.bind();
  glDrawArrays(GL_TRIANGLES, 0, 3);
  VertexArray::unbind();
#endif
}

} // namespace engine
