#pragma once
// What the window shows, as layers drawn bottom to top every frame: the 3D scene, then the
// user interface, then the developer overlay. Window events go to the layers top to bottom
// until one takes the event (the overlay takes clicks on itself before the game sees them).
//
// A layer draws into the bound framebuffer (the window's, or an offscreen target of the same
// size for screenshots) and leaves depth testing and blending as it found them or sets what
// it needs itself: the 3D layer covers the whole screen (clears it, or stretches a scaled scene
// over every pixel, leaving depth and stencil as they were), the ones above draw over it and use
// neither depth nor stencil.

#include "engine/render/Batch2D.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

namespace engine {

class Scene;
}
class SceneObject;
namespace engine {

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
  // Picture checks: until told otherwise, draw nothing of this object and its children ...
  virtual void leaveOut(const SceneObject* object) { (void)object; }
  // ... and say where on the last frame it can show (pixels from the top-left), if this layer
  // draws it: a widget's rectangle, a 3D object's reach on screen.
  virtual std::optional<Rect> screenRect(const SceneObject& object) const {
    (void)object;
    return std::nullopt;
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
  // The first layer of that kind, if there is one.
  template <class Layer> const Layer* find() const {
    for (const auto& layer : layers_)
      if (const auto* found = dynamic_cast<const Layer*>(layer.get())) return found;
    return nullptr;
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
  void leaveOut(const SceneObject* object) {
    for (auto& layer : layers_)
      layer->leaveOut(object);
  }
  // The union of the layers' rectangles for the object, if any layer draws it.
  std::optional<Rect> screenRect(const SceneObject& object) const {
    std::optional<Rect> all;
    for (const auto& layer : layers_)
      if (auto r = layer->screenRect(object)) {
        if (!all) {
          all = r;
        } else {
          const float x0 = std::min(all->x, r->x), y0 = std::min(all->y, r->y);
          const float x1 = std::max(all->right(), r->right());
          const float y1 = std::max(all->bottom(), r->bottom());
          all = Rect{x0, y0, x1 - x0, y1 - y0};
        }
      }
    return all;
  }
  DrawStats draw(Scene& scene, glm::ivec2 screen) {
    DrawStats stats;
    layerMs_.resize(layers_.size());
    for (std::size_t i = 0; i < layers_.size(); ++i) {
      const auto start = std::chrono::steady_clock::now();
      layers_[i]->draw(scene, screen, stats);
      if (waitEachLayer_) glFinish();
      layerMs_[i] =
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
              .count();
    }
    return stats;
  }
  // Milliseconds each layer took on the main thread in the last frame, bottom first. A software
  // rasteriser draws later, on threads of its own; with waitEachLayer (the frame bench only:
  // it stalls the pipeline) every layer's drawing is finished before the next one starts, so
  // these then hold what the rasteriser spent on each layer too.
  const std::vector<double>& layerMs() const noexcept { return layerMs_; }
  void setWaitEachLayer(bool wait) noexcept { waitEachLayer_ = wait; }

private:
  std::vector<std::unique_ptr<ScreenLayer>> layers_;
  std::size_t overlays_ = 0; // the last ones
  std::vector<double> layerMs_;
  bool waitEachLayer_ = false;
};

} // namespace engine
