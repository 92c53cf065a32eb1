#pragma once
// The 2D batch: the GL back end of the 2D draw list (DrawList2D.h). It keeps a list that the
// calls below add to, owns the textures the list names by handle (its own white pixel, the
// pictures made through it), and uploads and draws a list in one go. The user interface and
// the developer overlay draw through it.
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
// Code without GL builds into list() with the handles borrow() and picture() give. A GlTexture
// handed in must stay alive until end(). Consecutive draws with the same texture and clip
// become one draw call; stats() counts them. Blending is ordinary alpha blending.

#include "engine/render/DrawList2D.h"
#include "engine/render/GlObjects.h"

#include <memory>
#include <unordered_map>

namespace engine {

struct BatchStats {
  int drawCalls = 0;
  int triangles = 0;
};

class Batch2D : public TextureStore2D {
public:
  Batch2D();

  void begin(glm::ivec2 screenSize);
  void draw(const GlTexture& texture, Rect to, Rect uv = {0, 0, 1, 1},
            glm::vec4 tint = glm::vec4(1.0f)) {
    list_.draw(borrow(texture), to, uv, tint);
  }
  void fill(Rect to, glm::vec4 colour) { list_.fill(to, colour); }
  void frame(Rect to, float thickness, glm::vec4 colour) { list_.frame(to, thickness, colour); }
  void quad(const GlTexture& texture, const std::array<Vertex2D, 4>& corners) {
    list_.quad(borrow(texture), corners);
  }
  void triangles(const GlTexture& texture, std::span<const Vertex2D> vertices) {
    list_.triangles(borrow(texture), vertices);
  }
  void transform(glm::mat2 linear = glm::mat2(1.0f), glm::vec2 offset = glm::vec2(0.0f)) {
    list_.transform(linear, offset);
  }
  void pushClip(Rect rect) { list_.pushClip(rect); }
  void popClip() { list_.popClip(); }
  Rect clip() const { return list_.clip(); }
  void useWhite(const GlTexture& texture, glm::vec2 uv) { list_.useWhite(borrow(texture), uv); }
  // Draws the list built since begin().
  void end() { draw(list_); }

  // The list the calls above build, for code that draws without GL.
  DrawList2D& list() noexcept { return list_; }
  // Uploads and draws a list whose handles this batch gave.
  void draw(const DrawList2D& list);

  TextureHandle picture(const void* key, std::uint64_t version, const Pixels& pixels) override;
  TextureHandle borrow(const GlTexture& texture) override;

  // The last draw's draw calls and triangles.
  BatchStats stats() const noexcept { return stats_; }
  const GlTexture& white() const noexcept { return white_; }

private:
  // Borrowed handles have this bit; the pictures' are their index + 1; 0 is the white pixel.
  static constexpr std::uint32_t kBorrowed = 0x80000000u;
  const GlTexture& resolve(TextureHandle handle) const;

  struct Picture {
    std::uint64_t version = 0;
    std::unique_ptr<GlTexture> texture;
    TextureHandle handle;
  };

  ShaderProgram program_;
  GLint screenUniform_;
  GLint textureUniform_;
  GlBuffer vertexBuffer_{GL_ARRAY_BUFFER};
  GlBuffer indexBuffer_{GL_ELEMENT_ARRAY_BUFFER};
  VertexArray layout_;
  GlTexture white_;
  DrawList2D list_;
  std::vector<Picture> pictures_;
  std::unordered_map<const void*, std::size_t> pictureIndex_;
  // This frame's borrowed textures, each named once so that its draws batch.
  std::vector<const GlTexture*> borrowed_;
  std::unordered_map<const GlTexture*, TextureHandle> borrowedHandles_;
  BatchStats stats_;
};

} // namespace engine
