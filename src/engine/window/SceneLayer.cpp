/*
 * Draws the scene's 3D view, either straight onto the screen or into a smaller target that is then
 * stretched over it. Until a scene has an active camera it only clears the screen. The stretch
 * factor of the last draw is kept, so that screenRect can turn the renderer's pixels into the
 * screen's.
 */
#include "engine/window/SceneLayer.h"

#include "engine/Scene.h"

#include "platform/Camera.h"
#include "platform/SceneObject.h"

#include <chrono>

namespace engine {

namespace {

bool hasActiveCamera(const Scene& scene) {
  for (const auto& object : scene.objects())
    if (!object->removed() && object->activeInHierarchy() && object->get<Camera>()) return true;
  return false;
}

} // namespace

std::optional<Rect> SceneLayer::screenRect(const SceneObject& object) const {
  auto r = renderer_ ? renderer_->screenRect(object) : std::nullopt;
  if (r) *r = Rect{r->x * stretch_.x, r->y * stretch_.y, r->w * stretch_.x, r->h * stretch_.y};
  return r;
}

void SceneLayer::draw(Scene& scene, glm::ivec2 screen, DrawStats& stats) {
  if (!renderer_) {
    if (!hasActiveCamera(scene)) {
      // Nothing to see through: the screen is cleared for the layers above.
      glDepthMask(GL_TRUE);
      // A depth clear does nothing while depth writes are masked off, hence the mask set first.
      glClearColor(0, 0, 0, 1);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
      return;
    }
    renderer_ = std::make_unique<SceneRenderer>(textures_);
    // An object left out before the renderer existed is only in leftOut_ until now.
    renderer_->leaveOut(leftOut_);
  }
  renderer_->setQuality(quality_);
  scale_ = renderScaleFor(screen, setting_);
  stretchMs_ = 0.0;
  if (scale_ >= 1.0f) {
    stretch_ = glm::vec2(1.0f);
    renderer_->draw(scene, screen);
  } else {
    if (!scaled_) scaled_ = std::make_unique<ScaledScene>();
    const glm::ivec2 size = scaledSize(screen, scale_);
    // Divided as floats: a scene 800 pixels wide on a screen of 1200 gives 1.5, where whole
    // numbers would give 1.
    stretch_ = glm::vec2(screen) / glm::vec2(size);
    scaled_->begin(size);
    renderer_->draw(scene, size);
    if (waitForStretch_) glFinish();
    const auto start = std::chrono::steady_clock::now();
    scaled_->finish();
    if (waitForStretch_) glFinish();
    stretchMs_ =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  }
  stats.drawCalls += renderer_->stats().drawCalls;
  stats.triangles += renderer_->stats().triangles;
}

} // namespace engine
