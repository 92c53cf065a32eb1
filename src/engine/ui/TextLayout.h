#pragma once
// Text set in a box: lines broken at spaces (a word longer than the box is broken where it
// must), aligned in the box, with the font's kerning. Positions are pixels from the box's
// top-left. Fonts hands out the atlas of each face, script and size, opened on first use.
//
// A text with Devanagari or Arabic-script words sets each such word shaped whole in its
// script's face (GlyphAtlas::run), on the baseline of the Latin letters and digits round it,
// and is broken into lines at spaces only between words. Its lines read right to left when its
// first letter is Arabic script (the paragraph's direction, as the Unicode bidirectional
// algorithm takes it): the words in reverse order but for runs of Latin letters and digits
// (with the spaces and signs between them), which keep reading left to right.

#include "engine/ui/GlyphAtlas.h"

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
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

class Fonts;

struct PlacedGlyph {
  float x = 0.0f, y = 0.0f; // top-left in the box
  Glyph glyph;
  GlyphAtlas* atlas = nullptr; // the atlas the glyph is in; nullptr: the block's Latin one
};

struct TextBlock {
  std::vector<PlacedGlyph> glyphs;
  float width = 0.0f;  // the widest line
  float height = 0.0f; // all lines
  int lines = 0;
};

// Sets the text in a box `width` x `height` pixels; without wrap, lines break only at "\n".
// Every character from the one atlas.
TextBlock layOutText(GlyphAtlas& atlas, std::u32string_view text, float width, float height,
                     TextAlign align, bool wrap);
// The same in the faces of every script the text holds, at a pixel size; empty when the Latin
// face cannot be opened (a script's face that cannot be opened shows its missing glyphs).
TextBlock layOutText(Fonts& fonts, FontFace face, int pixelSize, std::u32string_view text,
                     float width, float height, TextAlign align, bool wrap);
// Whether a text has words of a script other than Latin (set by the second form only).
bool needsShaping(std::u32string_view text);
// The alignment that reads as `align` does in a right-to-left language: start-aligned (left)
// text goes to the right; centred and right-aligned text stays.
TextAlign startAtRight(TextAlign align);

class Fonts {
public:
  // Problems (no font installed) go to warn, once each.
  explicit Fonts(std::function<void(const std::string&)> warn = {});
  // The atlas of the face at a pixel size; nullptr when the face cannot be opened.
  GlyphAtlas* atlas(FontFace face, int pixelSize, Script script = Script::Latin);
  std::size_t open() const noexcept { return atlases_.size(); }
  // Takes the atlases of other (opened elsewhere, UiPrefetch.h) for every face and size this
  // one has not opened yet; the ones it lacks stay to be opened here.
  void adopt(Fonts&& other);

private:
  std::function<void(const std::string&)> warn_;
  std::map<std::tuple<FontFace, Script, int>, std::unique_ptr<GlyphAtlas>> atlases_;
  std::set<std::pair<FontFace, Script>> warned_;
};

} // namespace engine
