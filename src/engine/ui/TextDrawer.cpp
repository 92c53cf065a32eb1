#include "engine/ui/TextDrawer.h"

#include "engine/render/UiAtlas.h"
#include "engine/ui/Utf8.h"

#include <algorithm>
#include <cmath>

namespace engine {

std::optional<AtlasPlace> TextDrawer::sharedPlace(const GlyphAtlas& atlas, const Glyph& glyph) {
  // With the generation in the key, a place stored under an earlier one is not reused for whatever
  // glyph now sits at the same spot.
  const auto key = std::make_tuple(&atlas, atlas.generation(), glyph.x, glyph.y);
  if (auto found = placed_.find(key); found != placed_.end()) return found->second;
  // The glyph with the clear pixel round it that its own atlas keeps, so that it samples the
  // same from the shared one.
  const Pixels& from = atlas.pixels();
  // Clamped to the atlas: an 8 by 10 glyph at (0, 5) gives the part from (0, 4) to (9, 16), with
  // the glyph at (0, 1) inside it.
  const int x0 = std::max(glyph.x - 1, 0), y0 = std::max(glyph.y - 1, 0);
  const int x1 = std::min(glyph.x + glyph.width + 1, from.width());
  const int y1 = std::min(glyph.y + glyph.height + 1, from.height());
  Pixels part(x1 - x0, y1 - y0, Rgba8(255, 255, 255, 0));
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      part.at(x - x0, y - y0) = from.at(x, y);
  std::optional<AtlasPlace> place = shared_->put(part, false);
  if (place) {
    // Narrowed from the bordered part to the glyph itself, so the border is not drawn.
    place->at += glm::ivec2(glyph.x - x0, glyph.y - y0);
    place->size = {glyph.width, glyph.height};
  }
  // A refusal is kept too, so that glyph is not copied and offered again.
  placed_[key] = place;
  return place;
}

int TextDrawer::fittedSize(std::u32string_view text, Rect box, const TextStyle& style) {
  const int smallest = std::max(1, static_cast<int>(std::lround(style.minPixelSize)));
  int size = std::max(smallest, static_cast<int>(std::lround(style.pixelSize)));
  while (size > smallest) {
    if (!fonts_.atlas(style.face, size)) break;
    const TextBlock block = layOut(text, box, style, size);
    if (block.height <= box.h + 0.5f && block.width <= box.w + 0.5f) break;
    // A tenth smaller each time, at least a pixel.
    size = std::max(smallest, std::min(size - 1, static_cast<int>(size * 0.9f)));
  }
  return size;
}

TextBlock TextDrawer::layOut(std::u32string_view text, Rect box, const TextStyle& style, int size) {
  const TextAlign align = style.rightToLeft ? startAtRight(style.align) : style.align;
  return layOutText(fonts_, style.face, size, text, box.w, box.h, align, style.wrap);
}

std::size_t TextDrawer::LayoutKeyHash::operator()(const LayoutKey& k) const noexcept {
  std::size_t h = std::hash<std::string>{}(k.text);
  for (float f : {k.width, k.height, k.pixelSize, k.minPixelSize})
    h = h * 1000003u ^ std::hash<float>{}(f);
  return h * 1000003u ^
         (static_cast<std::size_t>(k.align) << 3 | static_cast<std::size_t>(k.rightToLeft) << 2 |
          static_cast<std::size_t>(k.wrap) << 1 | static_cast<std::size_t>(k.face));
}

const TextDrawer::LaidOut* TextDrawer::layOut(std::string_view utf8, Rect box,
                                              const TextStyle& style) {
  LayoutKey key{std::string(utf8), box.w,      box.h,      style.pixelSize,  style.minPixelSize,
                style.align,       style.wrap, style.face, style.rightToLeft};
  if (auto found = laidOut_.find(key);
      found != laidOut_.end() && found->second.generation == found->second.atlas->generation())
    return &found->second;
  const auto decoded = decodeUtf8(utf8);
  const std::u32string_view text(decoded.data(), decoded.size());
  const int size = fittedSize(text, box, style);
  GlyphAtlas* latin = fonts_.atlas(style.face, size);
  if (!latin) return nullptr;
  // Setting the text draws any new glyphs; the texture is brought up to date after. Should the
  // atlas start again meanwhile, the layout is kept under the generation before and is set
  // again next time.
  const std::uint64_t generation = latin->generation();
  TextBlock block = layOut(text, box, style, size);
  // Shaped words sit in their scripts' atlases, which may start again on their own: those
  // texts are set again every time (a word's shaped picture is kept, so that is cheap).
  const bool latinOnly = std::none_of(block.glyphs.begin(), block.glyphs.end(),
                                      [](const PlacedGlyph& g) { return g.atlas != nullptr; });
  if (!latinOnly) {
    uncached_ = LaidOut{latin, generation, std::move(block)};
    return &uncached_;
  }
  if (laidOut_.size() >= kMaxLaidOut) laidOut_.clear();
  return &(laidOut_[std::move(key)] = LaidOut{latin, generation, std::move(block)});
}

TextBlock TextDrawer::draw(DrawList2D& list, TextureStore2D& textures, std::string_view utf8,
                           Rect box, const TextStyle& style) {
  if (utf8.empty() || style.colour.a <= 0.0f) return {};
  const LaidOut* laidOut = layOut(utf8, box, style);
  if (!laidOut) return {};
  GlyphAtlas* latin = laidOut->atlas;
  const TextBlock& block = laidOut->block;
  // The Latin atlas's picture, looked up once for the block; a shaped word's own atlas each
  // time.
  std::optional<TextureHandle> own;
  for (const PlacedGlyph& g : block.glyphs) {
    GlyphAtlas* atlas = g.atlas ? g.atlas : latin;
    // Whole pixels keep the glyphs sharp.
    const Rect to{std::round(box.x + g.x), std::round(box.y + g.y),
                  static_cast<float>(g.glyph.width), static_cast<float>(g.glyph.height)};
    if (shared_) {
      // An empty glyph (a space) draws nothing.
      if (g.glyph.width <= 0 || g.glyph.height <= 0) continue;
      if (const auto place = sharedPlace(*atlas, g.glyph)) {
        const glm::vec4 uv = UiAtlas::uv(*place);
        list.draw(textures.borrow(shared_->page(place->page)), to, {uv.x, uv.y, uv.z, uv.w},
                  style.colour);
        continue;
      }
    }
    const auto side = glm::vec2(atlas->pixels().size());
    if (!own && !g.atlas) own = textures.picture(atlas, atlas->version(), atlas->pixels());
    const TextureHandle texture =
        g.atlas ? textures.picture(atlas, atlas->version(), atlas->pixels()) : *own;
    const Rect uv{static_cast<float>(g.glyph.x) / side.x, static_cast<float>(g.glyph.y) / side.y,
                  static_cast<float>(g.glyph.width) / side.x,
                  static_cast<float>(g.glyph.height) / side.y};
    list.draw(texture, to, uv, style.colour);
  }
  return block;
}

} // namespace engine
