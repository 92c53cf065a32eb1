/*
 * Hands each frame from the front end to the back end: draw() builds the description, runs the
 * passes over it and adds up the counts, and screenRect() later reads the description the last
 * draw left.
 */
#include "engine/render/SceneRenderer.h"

#include "engine/render/ObjectScreenRect.h"

namespace engine {

SceneRenderer::SceneRenderer(TextureCache& textures) : back_(textures) {
  back_.takeMeshesOf(front_.meshes());
}

SceneRenderer::~SceneRenderer() = default;

void SceneRenderer::sceneEntered() {
  front_.sceneEntered();
  // Comes second, so that the back end sees the mesh library as the front end's own change of
  // scene left it.
  back_.sceneEntered(front_.meshes());
}

void SceneRenderer::draw(Scene& scene, glm::ivec2 screen) {
  const FrameDescription& frame = front_.build(scene, screen);
  const PassStats passes = back_.run(frame, front_.materials());
  stats_ = {passes.drawCalls, passes.triangles, frame.drawn, frame.culled};
}

std::optional<Rect> SceneRenderer::screenRect(const SceneObject& object) const {
  const FrameDescription& frame = front_.frame();
  if (!frame.hasCamera) return std::nullopt;
  return objectScreenRect(object, frame.view, frame.screen);
}

} // namespace engine
