#pragma once
// Text set in a box: lines broken at spaces (a word longer than the box is broken where it
// must), aligned in the box, with the font's kerning. Positions are pixels from the box's
// top-left. Fonts hands out the atlas of each face and size, opened on first use.

#include "engine/ui/GlyphAtlas.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class TextAlign {
  TopLeft,
  Top,
  TopRight,
  Left,
  Center,
  Right,
  BottomLeft,
  Bottom,
  BottomRight,
};

struct PlacedGlyph {
  float x = 0.0f, y = 0.0f; // top-left in the box
  Glyph glyph;
};

struct TextBlock {
  std::vector<PlacedGlyph> glyphs;
  float width = 0.0f;  // the widest line
  float height = 0.0f; // all lines
  int lines = 0;
};

// Sets the text in a box `width` x `height` pixels; without wrap, lines break only at "\n".
TextBlock layOutText(GlyphAtlas& atlas, std::u32string_view text, float width, float height,
                     TextAlign align, bool wrap);

class Fonts {
public:
  // Problems (no font installed) go to warn, once each.
  explicit Fonts(std::function<void(const std::string&)> warn = {});
  // The atlas of the face at a pixel size; nullptr when the face cannot be opened.
  GlyphAtlas* atlas(FontFace face, int pixelSize);
  std::size_t open() const noexcept { return atlases_.size(); }
  // Takes the atlases of other (opened elsewhere, UiPrefetch.h) for every face and size this
  // one has not opened yet; the ones it lacks stay to be opened here.
  void adopt(Fonts&& other);

private:
  std::function<void(const std::string&)> warn_;
  std::map<std::pair<FontFace, int>, std::unique_ptr<GlyphAtlas>> atlases_;
  bool warned_[2] = {false, false};
};

} // namespace engine
