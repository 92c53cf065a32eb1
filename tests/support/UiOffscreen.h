#pragma once
// A user interface drawn offscreen by the real UI layer: a scene built in code under a canvas,
// drawn into a render target of the given size and read back.

#include "support/GlTestContext.h"
#include "support/TestRuntime.h"

#include "engine/render/TextureCache.h"
#include "engine/scenes/ProceduralAssets.h"
#include "engine/window/UiLayer.h"

#include "platform/Layout.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>

namespace test {

struct UiOffscreen : ::testing::Test {
  explicit UiOffscreen(glm::ivec2 size) : screen(size), gl{size}, target{size} {}

  glm::ivec2 screen;
  GlTestContext gl;
  TestRuntime t;
  engine::TextureCache textures;
  engine::Fonts fonts;
  std::deque<engine::SpriteAsset> sprites; // pictures the scene's images show
  std::unique_ptr<engine::UiLayer> layer;
  engine::RenderTarget target;

  void begin(std::function<void(engine::Scene&, SceneObject&)> build) {
    t.backends.device.setScreenSize(screen);
    t.scenes.add("s", [build](engine::Scene& s) {
      SceneObject& canvas = s.create("Canvas");
      canvas.add<Canvas>();
      build(s, canvas);
    });
    t.begin();
    layer = std::make_unique<engine::UiLayer>(*t.runtime, textures, fonts);
  }
  engine::Pixels draw(engine::DrawStats& stats) {
    target.bind();
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    layer->draw(t.scene(), screen, stats);
    auto p = target.read();
    keepPicture(p);
    return p;
  }
  engine::Pixels draw() {
    engine::DrawStats stats;
    return draw(stats);
  }
};

} // namespace test
