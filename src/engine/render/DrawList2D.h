#pragma once
// The 2D draw list: textured, tinted quads and triangles in screen pixels, kept in the order
// they are given, with nested clip rectangles, and no GL: textures are named by handles that
// the back end drawing the list (Batch2D) resolves. The user interface and the developer
// overlay build one a frame. Coordinates: pixels of the drawable, origin top-left, y down;
// texture coordinates 0 to 1 from the picture's top-left. Tints are straight RGBA 0 to 1 and
// multiply the texture.
//
//   list.begin(screenSize);
//   list.fill({10, 10, 200, 40}, {0, 0, 0, 0.5f});              // a solid panel
//   list.draw(picture, {20, 15, 64, 32});                         // a picture by its handle
//   list.pushClip({0, 0, 300, 200});                              // nothing outside is drawn
//   ...
//   list.popClip();
//
// Consecutive draws with the same texture and clip become one command.

#include "engine/Rect.h"
#include "engine/render/Pixels.h"

#include <glm/mat2x2.hpp>

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace engine {

class GlTexture;

// A texture as a draw list names it. The default handle is the back end's own white pixel.
struct TextureHandle {
  std::uint32_t id = 0;
  bool operator==(const TextureHandle&) const = default;
};

struct Vertex2D {
  glm::vec2 position{0.0f}; // screen pixels
  glm::vec2 uv{0.0f};
  Rgba8 colour{255};
};

// One draw call: `count` indices from `first`, of one texture, inside one clip.
struct DrawCommand2D {
  TextureHandle texture;
  Rect clip;
  std::uint32_t first = 0;
  std::uint32_t count = 0;
};

class DrawList2D {
public:
  // Empties the list for a frame of this size.
  void begin(glm::ivec2 screenSize);
  // A picture (or a part of it: `uv` is x, y, w, h in 0 to 1) stretched over `to`.
  void draw(TextureHandle texture, Rect to, Rect uv = {0, 0, 1, 1},
            glm::vec4 tint = glm::vec4(1.0f));
  // A solid rectangle.
  void fill(Rect to, glm::vec4 colour);
  // A rectangle outline `thickness` pixels wide, inside `to`.
  void frame(Rect to, float thickness, glm::vec4 colour);
  // Four corners in order round the quad (top-left, top-right, bottom-right, bottom-left).
  void quad(TextureHandle texture, const std::array<Vertex2D, 4>& corners);
  // Whole triangles: the vertex count must be a multiple of 3 (extra vertices are dropped).
  void triangles(TextureHandle texture, std::span<const Vertex2D> vertices);
  // Maps the positions of what follows, p to linear * p + offset, until the next call: a
  // widget turned or scaled by its transform. Clips stay upright screen rectangles.
  void transform(glm::mat2 linear = glm::mat2(1.0f), glm::vec2 offset = glm::vec2(0.0f));
  // Clips what follows to `rect` within the current clip, until the matching popClip.
  void pushClip(Rect rect);
  void popClip();
  // The current clip (the whole screen when none is pushed).
  Rect clip() const;
  // Solid fills drawn from a white part of another texture (a point of it, uv x and y), so
  // that they batch with the pictures of that texture.
  void useWhite(TextureHandle texture, glm::vec2 uv);

  glm::ivec2 screen() const noexcept { return screen_; }
  const std::vector<Vertex2D>& vertices() const noexcept { return vertices_; }
  const std::vector<std::uint32_t>& indices() const noexcept { return indices_; }
  const std::vector<DrawCommand2D>& commands() const noexcept { return commands_; }

private:
  void add(TextureHandle texture, std::span<const Vertex2D> vertices,
           std::span<const std::uint32_t> localIndices);

  glm::ivec2 screen_{1, 1};
  TextureHandle fillTexture_;
  glm::vec2 fillUv_{0.5f};
  std::vector<Vertex2D> vertices_;
  std::vector<std::uint32_t> indices_;
  std::vector<DrawCommand2D> commands_;
  std::vector<Rect> clips_;
  glm::mat2 linear_{1.0f};
  glm::vec2 offset_{0.0f};
  bool transformed_ = false;
};

// The textures a draw list names, kept by the back end that draws it.
class TextureStore2D {
public:
  virtual ~TextureStore2D() = default;
  // The texture of a picture kept in memory under `key` (a glyph atlas that gains glyphs):
  // made the first time, brought up to date when `version` changes, kept while the store is.
  virtual TextureHandle picture(const void* key, std::uint64_t version, const Pixels& pixels) = 0;
  // A texture kept elsewhere (a cache's), named until the frame's list is drawn; it must live
  // that long.
  virtual TextureHandle borrow(const GlTexture& texture) = 0;
};

} // namespace engine
