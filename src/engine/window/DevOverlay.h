#pragma once
// The developer overlay, shown and hidden with F3: the frame-time graph, draw calls and
// triangles, physics steps, and the scene tree, where a click on an object shows its transform,
// components and behaviours' fields. Built with Dear ImGui (its SDL2 platform part), drawn
// through the 2D batch, so it needs nothing of GL beyond the game's own ES 3.0 context. While
// it is shown, clicks and keys over its windows stay with it. Nothing of it is made before it
// is first shown.

#include "engine/render/Batch2D.h"
#include "engine/window/ScreenLayers.h"

#include <SDL.h>

#include <functional>
#include <memory>
#include <vector>

class SceneObject;

namespace engine {

class GlTexture;
class Runtime;
class Window;

// What the overlay shows of the last frames, kept by the runner.
struct FrameFigures {
  // Wall milliseconds from one present to the next, oldest first.
  const std::vector<double>* frameTimes = nullptr;
  DrawStats draw;       // the last frame's, all layers
  int shapesDrawn = 0;  // the 3D view's shapes (and terrain patches) drawn ...
  int shapesCulled = 0; // ... and left out
  int physicsSteps = 0; // in the last frame
  long droppedPhysicsFrames = 0;
};

class DevOverlay final : public ScreenLayer {
public:
  DevOverlay(Window& window, std::function<FrameFigures()> figures);
  ~DevOverlay() override;

  bool visible() const noexcept { return visible_; }
  void setVisible(bool visible) noexcept { visible_ = visible; }

  bool event(Scene* scene, const SDL_Event& event) override;
  void sceneEntered(Scene&) override { selected_ = nullptr; }
  void draw(Scene& scene, glm::ivec2 screen, DrawStats& stats) override;

private:
  // Dear ImGui's context and the font's texture, made when the overlay is first shown.
  void start();
  // ImGui's SDL backend holds the window's handle: a window made again (Window::remakeAt) is
  // handed to it before the backend is used again.
  void followWindow();
  void tree(SceneObject& object);
  void details(SceneObject& object);
  void render(glm::ivec2 screen, DrawStats& stats);

  Window& window_;
  std::function<FrameFigures()> figures_;
  std::unique_ptr<Batch2D> batch_;
  std::unique_ptr<GlTexture> font_;
  bool visible_ = false;
  bool started_ = false;
  int boundRemakes_ = 0; // the window's remakes() when the backend took its handle
  const SceneObject* selected_ = nullptr;
  std::vector<float> graph_;
  Uint64 lastFrame_ = 0;
  // Mouse buttons pressed and let go since the last frame (0 left, 1 right, 2 middle).
  bool pressed_[3] = {false, false, false};
  bool released_[3] = {false, false, false};
  bool releaseNext_[3] = {false, false, false};
};

} // namespace engine
