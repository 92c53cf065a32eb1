#pragma once
// GL textures for the sprites and textures that scene data names, painted on first use and
// kept for the run (assets outlive scenes, so the asset's address is a stable key). Sprites
// clamp at their edges; 3D textures repeat and have mipmaps. A picture that cannot be painted
// is reported once through the warning callback and drawn as a checkerboard.

#include "engine/render/GlObjects.h"
#include "engine/render/UiAtlas.h"

#include "platform/Assets.h"

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

namespace engine {

// A sprite as the user interface draws it: a part of a texture (of the shared atlas when it
// fits there), its uv x, y, w, h in 0 to 1, and the picture's size in pixels.
struct UiPicture {
  const GlTexture* texture = nullptr;
  glm::vec4 uv{0, 0, 1, 1};
  glm::ivec2 size{1, 1};
};

class TextureCache {
public:
  explicit TextureCache(std::function<void(const std::string&)> warn = {});

  // The texture of a sprite (a SpriteAsset) or of a texture (a TextureAsset); any other asset,
  // or none, gives the plain white texture.
  const GlTexture& sprite(const Sprite* sprite);
  const GlTexture& texture(const Texture* texture);
  // One white pixel: solid colours tint it.
  const GlTexture& white() const noexcept { return *white_; }
  std::size_t size() const noexcept { return textures_.size(); }
  // The sprite on the user interface's shared atlas (plain white without a sprite); one too
  // large for the atlas is its own texture.
  UiPicture uiSprite(const Sprite* sprite);
  // The shared atlas's plain white point, for solid fills.
  UiPicture uiWhite();
  // The picture of a sprite painted elsewhere (UiPrefetch.h), with what painting it said: the
  // sprite's first uiSprite() uses it instead of painting it again.
  void adoptPainted(const Asset* sprite, Pixels pixels, std::string error);
  UiAtlas& atlas() noexcept { return atlas_; }

private:
  const GlTexture& make(const Asset* asset, TextureOptions options);

  std::function<void(const std::string&)> warn_;
  std::unique_ptr<GlTexture> white_;
  std::unordered_map<const Asset*, std::unique_ptr<GlTexture>> textures_;
  UiAtlas atlas_;
  std::unordered_map<const Asset*, UiPicture> uiSprites_;
  struct Painted {
    Pixels pixels;
    std::string error;
  };
  std::unordered_map<const Asset*, Painted> painted_;
};

} // namespace engine
