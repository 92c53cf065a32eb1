#include "engine/ui/TextDrawer.h"

#include "engine/ui/Utf8.h"

#include <algorithm>
#include <cmath>

namespace engine {

const GlTexture& TextDrawer::textureOf(GlyphAtlas& atlas) {
  AtlasTexture& t = textures_[&atlas];
  if (!t.texture)
    t.texture = std::make_unique<GlTexture>(atlas.pixels(), TextureOptions{true, false, false});
  else if (t.version != atlas.version())
    t.texture->update(atlas.pixels());
  t.version = atlas.version();
  return *t.texture;
}

int TextDrawer::fittedSize(std::u32string_view text, Rect box, const TextStyle& style) {
  const int smallest = std::max(1, static_cast<int>(std::lround(style.minPixelSize)));
  int size = std::max(smallest, static_cast<int>(std::lround(style.pixelSize)));
  while (size > smallest) {
    GlyphAtlas* atlas = fonts_.atlas(style.face, size);
    if (!atlas) break;
    const TextBlock block = layOutText(*atlas, text, box.w, box.h, style.align, style.wrap);
    if (block.height <= box.h + 0.5f && block.width <= box.w + 0.5f) break;
    // A tenth smaller each time, at least a pixel.
    size = std::max(smallest, std::min(size - 1, static_cast<int>(size * 0.9f)));
  }
  return size;
}

TextBlock TextDrawer::draw(Batch2D& batch, std::string_view utf8, Rect box,
                           const TextStyle& style) {
  const auto decoded = decodeUtf8(utf8);
  const std::u32string_view text(decoded.data(), decoded.size());
  if (text.empty() || style.colour.a <= 0.0f) return {};
  GlyphAtlas* atlas = fonts_.atlas(style.face, fittedSize(text, box, style));
  if (!atlas) return {};
  // Setting the text draws any new glyphs; the texture is brought up to date after.
  TextBlock block = layOutText(*atlas, text, box.w, box.h, style.align, style.wrap);
  const GlTexture& texture = textureOf(*atlas);
  const auto side = glm::vec2(atlas->pixels().size());
  for (const PlacedGlyph& g : block.glyphs) {
    // Whole pixels keep the glyphs sharp.
    const Rect to{std::round(box.x + g.x), std::round(box.y + g.y),
                  static_cast<float>(g.glyph.width), static_cast<float>(g.glyph.height)};
    const Rect uv{static_cast<float>(g.glyph.x) / side.x, static_cast<float>(g.glyph.y) / side.y,
                  static_cast<float>(g.glyph.width) / side.x,
                  static_cast<float>(g.glyph.height) / side.y};
    batch.draw(texture, to, uv, style.colour);
  }
  return block;
}

} // namespace engine
