#include "engine/render/TextureCache.h"

#include "engine/render/PicturePainter.h"

namespace engine {

TextureCache::TextureCache(std::function<void(const std::string&)> warn)
    : warn_(std::move(warn)),
      white_(std::make_unique<GlTexture>(Pixels(1, 1, Rgba8(255)), TextureOptions{false})) {}

const GlTexture& TextureCache::sprite(const Sprite* sprite) {
  return make(sprite, TextureOptions{true, false, false});
}

const GlTexture& TextureCache::texture(const Texture* texture) {
  return make(texture, TextureOptions{true, true, true});
}

const GlTexture& TextureCache::make(const Asset* asset, TextureOptions options) {
  if (!asset) return *white_;
  auto found = textures_.find(asset);
  if (found != textures_.end()) return *found->second;
  const ImageSource* source = nullptr;
  if (auto* s = dynamic_cast<const SpriteAsset*>(asset)) source = &s->source();
  if (auto* t = dynamic_cast<const TextureAsset*>(asset)) source = &t->source();
  if (!source) return *white_;
  std::string error;
  Pixels pixels = paintPicture(*source, error);
  if (!error.empty() && warn_) warn_("picture \"" + asset->name() + "\": " + error);
  auto& made = textures_[asset];
  made = std::make_unique<GlTexture>(pixels, options);
  return *made;
}

} // namespace engine
