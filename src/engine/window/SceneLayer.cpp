#include "engine/window/SceneLayer.h"

#include "engine/Scene.h"

#include "platform/Camera.h"
#include "platform/SceneObject.h"

namespace engine {

namespace {

bool hasActiveCamera(const Scene& scene) {
  for (const auto& object : scene.objects())
    if (!object->removed() && object->activeInHierarchy() && object->get<Camera>()) return true;
  return false;
}

} // namespace

void SceneLayer::draw(Scene& scene, glm::ivec2 screen, DrawStats& stats) {
  if (!renderer_) {
    if (!hasActiveCamera(scene)) {
      // Nothing to see through: the screen is cleared for the layers above.
      glDepthMask(GL_TRUE);
      glClearColor(0, 0, 0, 1);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
      return;
    }
    renderer_ = std::make_unique<SceneRenderer>(textures_);
    renderer_->leaveOut(leftOut_);
  }
  renderer_->draw(scene, screen);
  stats.drawCalls += renderer_->stats().drawCalls;
  stats.triangles += renderer_->stats().triangles;
}

} // namespace engine
