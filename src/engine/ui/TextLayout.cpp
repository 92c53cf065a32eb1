/*
 * Turns text into positioned glyphs in two passes: the first splits it into lines by adding up
 * advances, the second aligns each line in the box and places its glyphs with the same advances,
 * so measured and drawn widths agree. The glyph atlases come from a cache with one entry per face
 * and pixel size, which also records the ones that failed to open.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>

namespace engine {

namespace {

struct Line {
  std::size_t first = 0, last = 0; // characters [first, last)
  float width = 0.0f;
};

// Includes the kerning towards the next character, even when that one ends up on the following
// line.
float advanceOf(GlyphAtlas& atlas, std::u32string_view text, std::size_t i) {
  float a = atlas.glyph(text[i]).advance;
  if (i + 1 < text.size()) a += atlas.kerning(text[i], text[i + 1]);
  return a;
}

std::vector<Line> breakLines(GlyphAtlas& atlas, std::u32string_view text, float width, bool wrap) {
  std::vector<Line> lines;
  Line line;
  // The last space of the line so far, and the line's width up to it.
  std::size_t space = std::u32string_view::npos;
  float widthAtSpace = 0.0f;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == U'\n') {
      line.last = i;
      lines.push_back(line);
      line = Line{i + 1, i + 1, 0.0f};
      space = std::u32string_view::npos;
      continue;
    }
    const float a = advanceOf(atlas, text, i);
    // With advances of 10 and a width of 50, "ab cdef" overflows at "e": "ab" is stored with width
    // 20, and the new line starts at "c" with width 20 before "e" is added. Spaces never cause a
    // break, and the test on line.first leaves at least one character on a line.
    if (wrap && line.width + a > width && i > line.first && text[i] != U' ') {
      if (space != std::u32string_view::npos) {
        // Back to the last space: the word moves to the next line.
        lines.push_back(Line{line.first, space, widthAtSpace});
        line = Line{space + 1, space + 1, 0.0f};
        for (std::size_t k = space + 1; k < i; ++k)
          line.width += advanceOf(atlas, text, k);
      } else {
        lines.push_back(Line{line.first, i, line.width});
        line = Line{i, i, 0.0f};
      }
      // The old space lies before the new line's start; breaking there again would give a line
      // that ends before it begins.
      space = std::u32string_view::npos;
    }
    if (text[i] == U' ') {
      space = i;
      widthAtSpace = line.width;
    }
    line.width += a;
  }
  // Empty text, or text after a final newline, still yields a line of width 0.
  line.last = text.size();
  lines.push_back(line);
  return lines;
}

} // namespace

TextBlock layOutText(GlyphAtlas& atlas, std::u32string_view text, float width, float height,
                     TextAlign align, bool wrap) {
  TextBlock block;
  const auto lines = breakLines(atlas, text, width, wrap);
  block.lines = static_cast<int>(lines.size());
  block.height = atlas.lineHeight() * static_cast<float>(lines.size());
  // Depends on the order of TextAlign: Right is 5, which gives column 2 and row 1.
  const int column = static_cast<int>(align) % 3; // 0 left, 1 centre, 2 right
  const int row = static_cast<int>(align) / 3;    // 0 top, 1 middle, 2 bottom
  // Negative when the text is taller than the box: 60 in a box of 40, set in the middle, starts at
  // -10 and sticks out equally at both ends.
  const float top = row == 0   ? 0.0f
                    : row == 1 ? (height - block.height) * 0.5f
                               : height - block.height;
  for (std::size_t l = 0; l < lines.size(); ++l) {
    const Line& line = lines[l];
    // Trailing spaces do not push a line off centre.
    float shown = line.width;
    for (std::size_t k = line.last; k > line.first && text[k - 1] == U' '; --k)
      shown -= atlas.glyph(U' ').advance;
    block.width = std::max(block.width, shown);
    float x = column == 0 ? 0.0f : column == 1 ? (width - shown) * 0.5f : width - shown;
    const float y = top + atlas.lineHeight() * static_cast<float>(l);
    for (std::size_t i = line.first; i < line.last; ++i) {
      const Glyph g = atlas.glyph(text[i]);
      if (g.width > 0) block.glyphs.push_back({x + g.left, y + g.top, g});
      x += advanceOf(atlas, text, i);
    }
  }
  return block;
}

Fonts::Fonts(std::function<void(const std::string&)> warn) : warn_(std::move(warn)) {}

// The pointer stays valid as the map grows, since each atlas is held by its own unique_ptr. The
// warning is given once per face, however many sizes fail.
GlyphAtlas* Fonts::atlas(FontFace face, int pixelSize) {
  const auto key = std::pair{face, pixelSize};
  if (auto it = atlases_.find(key); it != atlases_.end()) return it->second.get();
  std::string error;
  auto file = fontFile(face, error);
  std::unique_ptr<GlyphAtlas> made = file ? GlyphAtlas::open(*file, pixelSize, error) : nullptr;
  if (!made) {
    bool& warned = warned_[face == FontFace::Bold ? 1 : 0];
    if (!warned && warn_) warn_("text cannot be drawn: " + error);
    warned = true;
    // Remembered, so a missing font is not looked for again every frame.
    atlases_.emplace(key, nullptr);
    return nullptr;
  }
  return atlases_.emplace(key, std::move(made)).first->second.get();
}

void Fonts::adopt(Fonts&& other) {
  // An entry already here wins, even a null one from a failed opening; the duplicate in other is
  // destroyed by the clear below.
  for (auto& [key, atlas] : other.atlases_)
    if (atlas && !atlases_.count(key)) atlases_.emplace(key, std::move(atlas));
  other.atlases_.clear();
}

} // namespace engine
