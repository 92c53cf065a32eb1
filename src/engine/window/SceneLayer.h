#pragma once
// The bottom layer of the window: the scene's 3D view (SceneRenderer). The renderer, its
// shaders and meshes are made when a scene first has a camera to see through, so screens of
// pictures only (the splash) open without waiting for them. On a screen of more pixels than
// the scene's budget (a phone's) the scene is drawn at a render scale and stretched up onto
// the screen (SceneScale.h); the layers above draw at the screen's own resolution.

#include "engine/render/SceneRenderer.h"
#include "engine/render/SceneScale.h"
#include "engine/window/ScreenLayers.h"

#include <memory>
#include <optional>

namespace engine {

class SceneLayer final : public ScreenLayer {
public:
  explicit SceneLayer(TextureCache& textures) : textures_(textures) {}
  void sceneEntered(Scene&) override {
    if (renderer_) renderer_->sceneEntered();
  }
  void leaveOut(const SceneObject* object) override {
    leftOut_ = object;
    if (renderer_) renderer_->leaveOut(object);
  }
  std::optional<Rect> screenRect(const SceneObject& object) const override;
  void draw(Scene& scene, glm::ivec2 screen, DrawStats& stats) override;

  // The last frame's figures (none before the renderer is made).
  SceneDrawStats stats() const { return renderer_ ? renderer_->stats() : SceneDrawStats{}; }
  // nullptr until a scene had a camera.
  SceneRenderer* renderer() noexcept { return renderer_.get(); }
  // The player's render scale (0.25 to 1); none: chosen by the scene's pixel budget.
  void setRenderScale(std::optional<float> scale) noexcept { setting_ = scale; }
  // The player's graphics quality, from the next frame on.
  void setQuality(GraphicsQuality quality) noexcept { quality_ = quality; }
  GraphicsQuality quality() const noexcept { return quality_; }
  // The scale the last frame was drawn at.
  float renderScale() const noexcept { return scale_; }
  // Main-thread milliseconds of the last frame's stretch onto the screen (0 when the scene was
  // drawn one to one). With waitForStretch (the frame bench only) the scene is finished before
  // the stretch and the stretch before the time is taken, so that it holds the whole cost.
  double stretchMs() const noexcept { return stretchMs_; }
  void setWaitForStretch(bool wait) noexcept { waitForStretch_ = wait; }

private:
  TextureCache& textures_;
  std::unique_ptr<SceneRenderer> renderer_;
  const SceneObject* leftOut_ = nullptr;
  std::optional<float> setting_;
  GraphicsQuality quality_ = GraphicsQuality::Default;
  float scale_ = 1.0f;
  std::unique_ptr<ScaledScene> scaled_; // made when a frame is first drawn scaled
  glm::vec2 stretch_{1.0f};             // screen pixels per scene pixel of the last frame
  double stretchMs_ = 0.0;
  bool waitForStretch_ = false;
};

} // namespace engine
