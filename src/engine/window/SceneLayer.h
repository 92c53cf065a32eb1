#pragma once
// The bottom layer of the window: the scene's 3D view (SceneRenderer).

#include "engine/render/SceneRenderer.h"
#include "engine/window/ScreenLayers.h"

namespace engine {

class SceneLayer final : public ScreenLayer {
public:
  explicit SceneLayer(TextureCache& textures) : renderer_(textures) {}
  void sceneEntered(Scene&) override { renderer_.sceneEntered(); }
  void leaveOut(const SceneObject* object) override { renderer_.leaveOut(object); }
  std::optional<Rect> screenRect(const SceneObject& object) const override {
    return renderer_.screenRect(object);
  }
  void draw(Scene& scene, glm::ivec2 screen, DrawStats& stats) override {
    renderer_.draw(scene, screen);
    stats.drawCalls += renderer_.stats().drawCalls;
    stats.triangles += renderer_.stats().triangles;
  }
  SceneRenderer& renderer() noexcept { return renderer_; }

private:
  SceneRenderer renderer_;
};

} // namespace engine
