#pragma once
// The 3D scene at a render scale. On a screen of many pixels (a phone of 2400 x 1080 at a
// pixel ratio of 3) the scene is drawn into an offscreen colour + depth target of fewer pixels
// and stretched up onto the screen, and the user interface is drawn over it at the screen's
// own resolution: text and buttons stay sharp and are hit where they show. The stretch is a
// framebuffer blit; in the browser one textured triangle over the whole viewport, as WebGL2
// refuses a blit into a multisampled canvas. Nothing of the screen is cleared or read back
// first: the stretch covers every pixel, and the layers above test neither depth nor stencil.
//
//   const float scale = renderScaleFor(screen, settings.renderScale);
//   if (scale < 1) { scaled.begin(scaledSize(screen, scale)); draw 3D; scaled.finish(); }

#include "engine/render/GlObjects.h"

#include <glm/glm.hpp>

#include <memory>
#include <optional>

namespace engine {

// The scene's pixels are kept near this many: 1280 x 720 (0.92 million) and anything up to
// about 1520 x 855 are drawn one to one.
inline constexpr double kScenePixelBudget = 1.3e6;
// A player's "renderScale" setting lies in this range.
inline constexpr float kSmallestRenderScale = 0.25f;

// The scene's pixels per screen pixel along each side: the player's setting when there is one,
// otherwise 1 within the budget and less beyond it.
float renderScaleFor(glm::ivec2 screen, std::optional<float> setting);
// The scene's size in pixels at that scale (at least 1 x 1).
glm::ivec2 scaledSize(glm::ivec2 screen, float scale);

class ScaledScene {
public:
  ScaledScene();
  ~ScaledScene();
  ScaledScene(const ScaledScene&) = delete;
  ScaledScene& operator=(const ScaledScene&) = delete;

  // Remembers the bound framebuffer and viewport, then binds the offscreen target of `size`
  // (made again when the size changes): the scene draws there.
  void begin(glm::ivec2 size);
  // Binds the framebuffer and viewport of begin() again and stretches the target's picture
  // over that viewport (its depth and stencil left as they were: no layer above uses them).
  void finish();
  // The offscreen target's size (0 x 0 before the first begin).
  glm::ivec2 size() const noexcept { return target_ ? target_->size() : glm::ivec2(0); }

private:
  std::unique_ptr<RenderTarget> target_;
  ShaderProgram program_;
  GLint texture_ = -1;
  VertexArray empty_; // a triangle without attributes: its corners come from gl_VertexID
  GLint framebuffer_ = 0;
  GLint viewport_[4] = {0, 0, 0, 0};
};

} // namespace engine
