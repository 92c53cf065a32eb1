#pragma once
// Draws a scene's 3D view in two halves. The front end (FrameBuilder) describes the frame
// without GL: the active camera with the highest depth, the scene's Environment (sun, sky
// ambient, fog, sky gradient), the shapes it can see in instanced batches of one mesh and
// material, soft blob shadows from BlobShadow components, and the shadow casters. The back end
// (ScenePasses) runs the passes over that description and owns the GL state. A level of
// thousands of shapes is tens of draw calls.

#include "engine/render/Batch2D.h"
#include "engine/render/FrameBuilder.h"
#include "engine/render/ScenePasses.h"
#include "engine/render/TextureCache.h"
#include "engine/render/ViewSetup.h"

#include "platform/Math.h"

#include <optional>

class Camera;
class SceneObject;

namespace engine {

class Scene;

struct SceneDrawStats {
  int drawCalls = 0;
  long triangles = 0;
  int drawn = 0;  // shapes (and height-field patches) drawn
  int culled = 0; // left out: outside the view or beyond the fog
};

class SceneRenderer {
public:
  // Needs the window's context current; faults in pictures go to `warn` once each.
  explicit SceneRenderer(TextureCache& textures);
  // The back end takes the front end's meshes as they are made: the two stay where they are.
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;
  ~SceneRenderer();

  // Draws into the bound framebuffer, `screen` pixels; clears it first.
  void draw(Scene& scene, glm::ivec2 screen);
  // A new scene: meshes made for the old one's shapes go.
  void sceneEntered();

  const SceneDrawStats& stats() const noexcept { return stats_; }
  // Shadows from a shadow map or blobs (GraphicsQuality.h), from the next frame on.
  void setQuality(GraphicsQuality quality) noexcept { front_.setQuality(quality); }
  GraphicsQuality quality() const noexcept { return front_.quality(); }
  // The camera the last frame was seen through (nullptr: none was active, only cleared).
  const Camera* camera() const noexcept { return front_.camera(); }
  // Leaves the object and everything under it out of the frames drawn until it is set again
  // (nullptr draws everything): picture checks compare frames with and without an object.
  void leaveOut(const SceneObject* object) noexcept { front_.leaveOut(object); }
  // Where on the last frame's screen the object's shapes (and its children's) can show, in
  // pixels from the top-left; nothing when it has none or no frame was drawn.
  std::optional<Rect> screenRect(const SceneObject& object) const;
  // The last frame as the front end described it.
  const FrameDescription& frame() const noexcept { return front_.frame(); }
  // The view of a camera object for a screen of that aspect (tests, the overlay).
  static ViewSetup viewOf(const SceneObject& camera, float fieldOfView, float aspect,
                          float farPlane) {
    return engine::viewOf(camera, fieldOfView, aspect, farPlane);
  }

private:
  FrameBuilder front_;
  ScenePasses back_;
  SceneDrawStats stats_;
};

} // namespace engine
