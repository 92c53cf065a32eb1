#pragma once
// The 2D batch: textured, tinted quads and triangles in screen pixels, drawn in the order they
// are given, with nested clip rectangles. The user interface and the developer overlay draw
// through it. Coordinates: pixels of the drawable (Window::drawableSize), origin top-left, y
// down; texture coordinates 0 to 1 from the picture's top-left. Tints are straight RGBA 0 to 1
// and multiply the texture; blending is ordinary alpha blending.
//
//   Batch2D batch;                          // once, with the window's context current
//   TextureCache textures;                  // sprite pictures as GL textures
//   ...every frame, after the 3D scene:
//   batch.begin(window.drawableSize());
//   batch.fill({10, 10, 200, 40}, {0, 0, 0, 0.5f});                  // a solid panel
//   batch.draw(textures.sprite(image.sprite()), {20, 15, 64, 32});   // a picture
//   batch.draw(glyphs, {x, y, w, h}, {u0, v0, u1 - u0, v1 - v0}, white); // a glyph of an atlas
//   batch.pushClip({0, 0, 300, 200});        // scroll views: nothing outside is drawn
//   ...
//   batch.popClip();
//   batch.quad(texture, corners);            // four corners: rotated pictures (steering wheel)
//   batch.triangles(texture, fan);           // radial fills: any number of whole triangles
//   batch.transform(linear, offset);         // what follows turned and scaled (widgets)
//   batch.transform();                       // and back to plain pixels
//   batch.end();                             // draws everything given since begin
//
// A GlTexture handed in must stay alive until end(). Consecutive draws with the same texture
// and clip become one draw call; stats() counts them.

#include "engine/Rect.h"
#include "engine/render/GlObjects.h"

#include <glm/mat2x2.hpp>

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace engine {

struct Vertex2D {
  glm::vec2 position{0.0f}; // screen pixels
  glm::vec2 uv{0.0f};
  Rgba8 colour{255};
};

struct BatchStats {
  int drawCalls = 0;
  int triangles = 0;
};

class Batch2D {
public:
  Batch2D();

  void begin(glm::ivec2 screenSize);
  // A picture (or a part of it: `uv` is x, y, w, h in 0 to 1) stretched over `to`.
  void draw(const GlTexture& texture, Rect to, Rect uv = {0, 0, 1, 1},
            glm::vec4 tint = glm::vec4(1.0f));
  // A solid rectangle.
  void fill(Rect to, glm::vec4 colour);
  // A rectangle outline `thickness` pixels wide, inside `to`.
  void frame(Rect to, float thickness, glm::vec4 colour);
  // Four corners in order round the quad (top-left, top-right, bottom-right, bottom-left).
  void quad(const GlTexture& texture, const std::array<Vertex2D, 4>& corners);
  // Whole triangles: the vertex count must be a multiple of 3 (extra vertices are dropped).
  void triangles(const GlTexture& texture, std::span<const Vertex2D> vertices);
  // Maps the positions of what follows, p to linear * p + offset, until the next call: a
  // widget turned or scaled by its transform. Clips stay upright screen rectangles.
  void transform(glm::mat2 linear = glm::mat2(1.0f), glm::vec2 offset = glm::vec2(0.0f));
  // Clips what follows to `rect` within the current clip, until the matching popClip.
  void pushClip(Rect rect);
  void popClip();
  // The current clip (the whole screen when none is pushed).
  Rect clip() const;
  void end();

  // The last end()'s draw calls and triangles.
  BatchStats stats() const noexcept { return stats_; }
  const GlTexture& white() const noexcept { return white_; }
  // Solid fills drawn from a white part of another texture (a point of it, uv x and y), so
  // that they batch with the pictures of that texture; the batch's own white pixel otherwise.
  void useWhite(const GlTexture& texture, glm::vec2 uv);

private:
  struct Command {
    GLuint texture = 0;
    Rect clip;
    std::uint32_t first = 0; // first index
    std::uint32_t count = 0; // indices
  };
  void add(const GlTexture& texture, std::span<const Vertex2D> vertices,
           std::span<const std::uint32_t> localIndices);

  ShaderProgram program_;
  GLint screenUniform_;
  GLint textureUniform_;
  GlBuffer vertexBuffer_{GL_ARRAY_BUFFER};
  GlBuffer indexBuffer_{GL_ELEMENT_ARRAY_BUFFER};
  VertexArray layout_;
  GlTexture white_;
  const GlTexture* fillTexture_ = &white_;
  glm::vec2 fillUv_{0.5f};
  glm::ivec2 screen_{1, 1};
  std::vector<Vertex2D> vertices_;
  std::vector<std::uint32_t> indices_;
  std::vector<Command> commands_;
  std::vector<Rect> clips_;
  glm::mat2 linear_{1.0f};
  glm::vec2 offset_{0.0f};
  bool transformed_ = false;
  BatchStats stats_;
};

} // namespace engine
