/*
 * Turns sprite and texture assets into GL textures on demand and remembers each result by the
 * asset's address. make() gives an asset a texture of its own, while uiSprite() tries the shared
 * atlas first and falls back to make() through sprite(). Pictures handed to adoptPainted() wait in
 * painted_ until uiSprite() takes them.
 */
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

UiPicture TextureCache::uiWhite() {
  const AtlasPlace& white = atlas_.white();
  if (atlas_.pages() == 0) return {white_.get(), {0.5f, 0.5f, 0, 0}, {1, 1}};
  // The square is 4 texels wide at (2, 2), so the point is (2 + 2) / 1024 on each axis; zero width
  // and height keep a whole fill on it.
  const glm::vec4 uv = UiAtlas::uv(white);
  // The middle of the white square: every texel round it is white too.
  return {&atlas_.page(white.page), {uv.x + uv.z * 0.5f, uv.y + uv.w * 0.5f, 0, 0}, {1, 1}};
}

UiPicture TextureCache::uiSprite(const Sprite* sprite) {
  if (!sprite) return uiWhite();
  if (auto found = uiSprites_.find(sprite); found != uiSprites_.end()) return found->second;
  UiPicture made;
  const auto* asset = dynamic_cast<const SpriteAsset*>(sprite);
  std::optional<AtlasPlace> place;
  if (asset) {
    std::string error;
    Pixels pixels;
    if (auto ahead = painted_.find(asset); ahead != painted_.end()) {
      // Moved out and erased: the pixels are needed once, as the outcome is kept in uiSprites_
      // below.
      pixels = std::move(ahead->second.pixels);
      error = std::move(ahead->second.error);
      painted_.erase(ahead);
    } else {
      pixels = paintPicture(asset->source(), error);
    }
    place = atlas_.put(pixels);
    if (place) {
      // Reported only once placed: otherwise sprite() below goes through make(), which reports
      // errors when it paints.
      if (!error.empty() && warn_) warn_("picture \"" + asset->name() + "\": " + error);
      made = {&atlas_.page(place->page), UiAtlas::uv(*place), pixels.size()};
    }
  }
  if (!place) {
    // Too large for the atlas (or not a picture): a texture of its own, as the 3D scene has.
    const GlTexture& own = this->sprite(sprite);
    made = {&own, {0, 0, 1, 1}, own.size()};
  }
  uiSprites_[sprite] = made;
  return made;
}

// Dropped when uiSprite() has already settled this sprite, since nothing would take the pixels out
// of painted_ again.
void TextureCache::adoptPainted(const Asset* sprite, Pixels pixels, std::string error) {
  if (!sprite || uiSprites_.count(sprite)) return;
  painted_[sprite] = {std::move(pixels), std::move(error)};
}

const GlTexture& TextureCache::make(const Asset* asset, TextureOptions options) {
  if (!asset) return *white_;
  auto found = textures_.find(asset);
  // The options count only when the texture is first made.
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
