#pragma once
// What the window shows, as layers drawn bottom to top every frame: the 3D scene, then the
// user interface, then the developer overlay. Window events go to the layers top to bottom
// until one takes the event (the overlay takes clicks on itself before the game sees them).
//
// A layer draws into the bound framebuffer (the window's, or an offscreen target of the same
// size for screenshots) and leaves depth testing and blending as it found them or sets what
// it needs itself: the 3D layer clears the screen, the ones above draw over it.

#include "engine/render/Batch2D.h"

#include <SDL.h>

#include <cstddef>
#include <memory>
#include <vector>

namespace engine {

class Scene;

// What a frame's drawing cost, added up by the layers (the overlay and --bench-frames show it).
struct DrawStats {
  int drawCalls = 0;
  long triangles = 0;
  void add(const BatchStats& batch) {
    drawCalls += batch.drawCalls;
    triangles += batch.triangles;
  }
};

class ScreenLayer {
public:
  virtual ~ScreenLayer() = default;
  // A window event, before the frame runs; true when this layer used it up.
  virtual bool event(Scene* scene, const SDL_Event& event) {
    (void)scene;
    (void)event;
    return false;
  }
  // A scene has been entered: what was kept for the last one (meshes, layouts) goes.
  virtual void sceneEntered(Scene& scene) { (void)scene; }
  // Draws the scene as the frame left it; `screen` is the drawable size in pixels. Adds its
  // draw calls and triangles to `stats`.
  virtual void draw(Scene& scene, glm::ivec2 screen, DrawStats& stats) = 0;
};

class ScreenLayers {
public:
  // Adds a layer above the ones added before (below the overlays); the layers keep it.
  template <class Layer> Layer& add(std::unique_ptr<Layer> layer) {
    Layer& added = *layer;
    layers_.insert(layers_.end() - static_cast<std::ptrdiff_t>(overlays_), std::move(layer));
    return added;
  }
  // Adds a layer above everything, now and later (the developer overlay).
  template <class Layer> Layer& addOverlay(std::unique_ptr<Layer> layer) {
    Layer& added = *layer;
    layers_.push_back(std::move(layer));
    ++overlays_;
    return added;
  }
  bool event(Scene* scene, const SDL_Event& e) {
    for (auto it = layers_.rbegin(); it != layers_.rend(); ++it)
      if ((*it)->event(scene, e)) return true;
    return false;
  }
  void sceneEntered(Scene& scene) {
    for (auto& layer : layers_)
      layer->sceneEntered(scene);
  }
  DrawStats draw(Scene& scene, glm::ivec2 screen) {
    DrawStats stats;
    for (auto& layer : layers_)
      layer->draw(scene, screen, stats);
    return stats;
  }

private:
  std::vector<std::unique_ptr<ScreenLayer>> layers_;
  std::size_t overlays_ = 0; // the last ones
};

} // namespace engine
