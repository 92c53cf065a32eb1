#pragma once
// The bottom layer of the window: the scene's 3D view (SceneRenderer). The renderer, its
// shaders and meshes are made when a scene first has a camera to see through, so screens of
// pictures only (the splash) open without waiting for them.

#include "engine/render/SceneRenderer.h"
#include "engine/window/ScreenLayers.h"

#include <memory>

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
  std::optional<Rect> screenRect(const SceneObject& object) const override {
    return renderer_ ? renderer_->screenRect(object) : std::nullopt;
  }
  void draw(Scene& scene, glm::ivec2 screen, DrawStats& stats) override;

  // The last frame's figures (none before the renderer is made).
  SceneDrawStats stats() const { return renderer_ ? renderer_->stats() : SceneDrawStats{}; }
  // nullptr until a scene had a camera.
  SceneRenderer* renderer() noexcept { return renderer_.get(); }

private:
  TextureCache& textures_;
  std::unique_ptr<SceneRenderer> renderer_;
  const SceneObject* leftOut_ = nullptr;
};

} // namespace engine
