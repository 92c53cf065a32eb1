#pragma once
// Draws text into a 2D draw list: set in its box (TextLayout.h) from the glyph atlases of its
// face, scripts and pixel size, each atlas a picture of the list's texture store, brought up to
// date when it gains glyphs. Text that does not fit its box is set smaller, but never below the
// smallest readable size. A text of Latin letters is laid out once for its box's size and style
// and drawn from that layout frame after frame, until its atlas starts again.

#include "engine/render/DrawList2D.h"
#include "engine/render/UiAtlasPlace.h"
#include "engine/ui/TextLayout.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>

namespace engine {

class UiAtlas;

struct TextStyle {
  float pixelSize = 32.0f;
  glm::vec4 colour{1.0f};
  TextAlign align = TextAlign::Center;
  bool wrap = true;
  FontFace face = FontFace::Regular;
  // Shrinking to fit stops here (and text is never drawn smaller).
  float minPixelSize = 12.0f;
  // The language reads right to left: start-aligned text is set at the right (startAtRight).
  bool rightToLeft = false;
};

class TextDrawer {
public:
  // With a shared atlas, the glyphs are copied onto it as they are first drawn, so text
  // batches with the pictures beside it; without, each glyph atlas is a texture of its own.
  explicit TextDrawer(Fonts& fonts, UiAtlas* shared = nullptr) : fonts_(fonts), shared_(shared) {}
  // The text in the box; the block as set (empty when the font is missing).
  TextBlock draw(DrawList2D& list, TextureStore2D& textures, std::string_view utf8, Rect box,
                 const TextStyle& style);
  // The pixel size the text would be drawn at in the box (shrunk to fit).
  int fittedSize(std::u32string_view text, Rect box, const TextStyle& style);
  // The text set in the box at a pixel size, as draw sets it.
  TextBlock layOut(std::u32string_view text, Rect box, const TextStyle& style, int size);
  Fonts& fonts() noexcept { return fonts_; }

private:
  // The glyph's place on the shared atlas, its clear border included; nullopt when it is full.
  std::optional<AtlasPlace> sharedPlace(const GlyphAtlas& atlas, const Glyph& glyph);

  // What a layout depends on: the text, the box's size (not its place) and the style's sizes,
  // alignment, wrapping and face.
  struct LayoutKey {
    std::string text;
    float width, height, pixelSize, minPixelSize;
    TextAlign align;
    bool wrap;
    FontFace face;
    bool rightToLeft;
    bool operator==(const LayoutKey&) const = default;
  };
  struct LayoutKeyHash {
    std::size_t operator()(const LayoutKey& k) const noexcept;
  };
  struct LaidOut {
    GlyphAtlas* atlas;
    std::uint64_t generation; // the glyphs' places hold while the atlas's generation does
    TextBlock block;
  };
  // Texts that change every frame (a timer) would fill it: it starts again at this many.
  static constexpr std::size_t kMaxLaidOut = 1024;
  const LaidOut* layOut(std::string_view utf8, Rect box, const TextStyle& style);

  Fonts& fonts_;
  UiAtlas* shared_;
  // Glyph atlas, its generation and the glyph's place in it: the place on the shared atlas.
  std::map<std::tuple<const GlyphAtlas*, std::uint64_t, int, int>, std::optional<AtlasPlace>>
      placed_;
  std::unordered_map<LayoutKey, LaidOut, LayoutKeyHash> laidOut_;
  LaidOut uncached_{nullptr, 0, {}}; // the last text set that is not kept
};

} // namespace engine
