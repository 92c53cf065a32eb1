/*
 * Sets text in a box: breaks it into lines, aligns them and returns the glyphs with their places
 * relative to the box. Text wholly of the Latin script takes the short way, character by character
 * from one atlas. Any other text is first cut into pieces, single characters or whole shaped
 * words, which are broken into lines and then put in showing order line by line. Both ways use
 * atlases that Fonts opens on first use and keeps by face, script and pixel size, so the Latin
 * atlas must be there before anything is set.
 */
#include "engine/ui/TextLayout.h"

#include "engine/ui/Utf8.h"

#include <algorithm>

namespace engine {

namespace {

struct Line {
  std::size_t first = 0, last = 0; // characters [first, last)
  float width = 0.0f;
};

// Kerning towards the next character is counted with this one. Breaking and placing both measure
// with this function, so a line's glyphs take up the width it was broken at.
float advanceOf(GlyphAtlas& atlas, std::u32string_view text, std::size_t i) {
  float a = atlas.glyph(text[i]).advance;
  if (i + 1 < text.size()) a += atlas.kerning(text[i], text[i + 1]);
  return a;
}

// Greedy breaking. With advances of 1, no kerning and a width of 4, "ab cd" overflows at d: the
// line [0, 2) of width 2 is stored, and the next starts at c with its width measured again as 1
// before d is added.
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
    // A space never causes a break, so it may hang over the edge. A line keeps at least one
    // character, so a box narrower than a single letter still moves forward.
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
      // The remembered space belongs to the line just stored; kept, it would send the next break
      // back before the new line's start.
      space = std::u32string_view::npos;
    }
    if (text[i] == U' ') {
      space = i;
      widthAtSpace = line.width;
    }
    line.width += a;
  }
  // The last line is stored even when empty, so empty text gives one line and a final newline adds
  // an empty one.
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
  const int column = static_cast<int>(align) % 3; // 0 left, 1 centre, 2 right
  const int row = static_cast<int>(align) / 3;    // 0 top, 1 middle, 2 bottom
  // A block taller than its box gets a negative top when centred: height 20 with a block of 40
  // starts at -10 and spills evenly above and below.
  const float top = row == 0   ? 0.0f
                    : row == 1 ? (height - block.height) * 0.5f
                               : height - block.height;
  for (std::size_t l = 0; l < lines.size(); ++l) {
    const Line& line = lines[l];
    // Trailing spaces do not push a line off centre.
    float shown = line.width;
    // Wrapping drops only the space it breaks at, so two spaces between words leave one at the
    // line's end, as do spaces before a newline.
    for (std::size_t k = line.last; k > line.first && text[k - 1] == U' '; --k)
      shown -= atlas.glyph(U' ').advance;
    block.width = std::max(block.width, shown);
    float x = column == 0 ? 0.0f : column == 1 ? (width - shown) * 0.5f : width - shown;
    const float y = top + atlas.lineHeight() * static_cast<float>(l);
    for (std::size_t i = line.first; i < line.last; ++i) {
      const Glyph g = atlas.glyph(text[i]);
      // Glyphs without width, such as a space, are not stored but still move x on. No atlas is
      // named here, which TextDrawer takes to mean the Latin one.
      if (g.width > 0) block.glyphs.push_back({x + g.left, y + g.top, g});
      x += advanceOf(atlas, text, i);
    }
  }
  return block;
}

namespace {

// A piece of a shaped text: one Latin character, or a word of another script shaped whole.
struct Piece {
  std::size_t first = 0, last = 0; // characters [first, last)
  GlyphAtlas* atlas = nullptr;     // nullptr: the Latin atlas
  Glyph glyph;
  float advance = 0.0f;
  bool word = false;
};

enum class Flow { Left, Right, Neutral };

// The zero-width non-joiner and joiner steer how the letters beside them connect, so they stay
// inside the word for shaping.
bool isJoiner(char32_t c) {
  return c == 0x200C || c == 0x200D;
}

// Letters and digits read left to right; spaces and signs take the direction round them.
Flow flowOf(const Piece& p, std::u32string_view text) {
  if (p.word) return p.atlas && p.atlas->script() == Script::Arabic ? Flow::Right : Flow::Left;
  const char32_t c = text[p.first];
  // U+00D7 and U+00F7, the multiplication and division signs, lie among the accented letters but
  // count as neutral signs.
  if ((c >= U'0' && c <= U'9') || (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z') ||
      (c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7))
    return Flow::Left;
  return Flow::Neutral;
}

std::vector<Piece> piecesOf(Fonts& fonts, FontFace face, int size, GlyphAtlas& latin,
                            std::u32string_view text) {
  std::vector<Piece> pieces;
  for (std::size_t i = 0; i < text.size();) {
    const Script script = scriptOf(text[i]);
    if (script != Script::Latin) {
      std::size_t j = i + 1;
      while (j < text.size() && (scriptOf(text[j]) == script || isJoiner(text[j])))
        ++j;
      // Without a font for the script, the run is not taken whole: its characters go one at a time
      // through the Latin atlas below.
      if (GlyphAtlas* atlas = fonts.atlas(face, size, script)) {
        Piece p{i,
                j,
                atlas,
                atlas->run(encodeUtf8({text.begin() + static_cast<std::ptrdiff_t>(i),
                                       text.begin() + static_cast<std::ptrdiff_t>(j)})),
                0.0f,
                true};
        p.advance = p.glyph.advance;
        pieces.push_back(p);
        i = j;
        continue;
      }
    }
    Piece p{i, i + 1, nullptr, latin.glyph(text[i]), 0.0f, false};
    p.advance = p.glyph.advance;
    // Kerning holds only within one atlas, so none is added before a character of another script.
    if (i + 1 < text.size() && scriptOf(text[i + 1]) == Script::Latin)
      p.advance += latin.kerning(text[i], text[i + 1]);
    pieces.push_back(p);
    ++i;
  }
  return pieces;
}

struct PieceLine {
  std::size_t first = 0, last = 0; // pieces [first, last)
  float width = 0.0f;
};

// A shaped word covers several characters, so only a single-character piece can match a space or
// newline.
bool isChar(const Piece& p, std::u32string_view text, char32_t c) {
  return !p.word && text[p.first] == c;
}

// Works as breakLines does, but its indices count pieces, not characters. A shaped word is never
// split: with no space to go back to, a line with a word on either side of the break point runs
// past the width instead.
std::vector<PieceLine> breakPieces(const std::vector<Piece>& pieces, std::u32string_view text,
                                   float width, bool wrap) {
  std::vector<PieceLine> lines;
  PieceLine line;
  std::size_t space = std::string_view::npos;
  float widthAtSpace = 0.0f;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    const Piece& p = pieces[i];
    if (isChar(p, text, U'\n')) {
      line.last = i;
      lines.push_back(line);
      line = PieceLine{i + 1, i + 1, 0.0f};
      space = std::string_view::npos;
      continue;
    }
    if (wrap && line.width + p.advance > width && i > line.first && !isChar(p, text, U' ')) {
      if (space != std::string_view::npos) {
        lines.push_back(PieceLine{line.first, space, widthAtSpace});
        line = PieceLine{space + 1, space + 1, 0.0f};
        for (std::size_t k = space + 1; k < i; ++k)
          line.width += pieces[k].advance;
      } else if (!p.word && !pieces[i - 1].word) {
        // Within a run of Latin letters with no space: broken where it must be.
        lines.push_back(PieceLine{line.first, i, line.width});
        line = PieceLine{i, i, 0.0f};
      }
      space = std::string_view::npos;
    }
    if (isChar(p, text, U' ')) {
      space = i;
      widthAtSpace = line.width;
    }
    line.width += p.advance;
  }
  line.last = pieces.size();
  lines.push_back(line);
  return lines;
}

// The line's pieces in the order they show from left to right.
std::vector<const Piece*> inShowingOrder(const std::vector<Piece>& pieces, PieceLine line,
                                         std::u32string_view text, bool rightToLeft) {
  std::vector<const Piece*> order;
  std::vector<Flow> flows;
  for (std::size_t i = line.first; i < line.last; ++i) {
    order.push_back(&pieces[i]);
    flows.push_back(flowOf(pieces[i], text));
  }
  // A neutral between two of the same direction takes it; any other, the paragraph's.
  const Flow paragraph = rightToLeft ? Flow::Right : Flow::Left;
  for (std::size_t i = 0; i < flows.size();) {
    if (flows[i] != Flow::Neutral) {
      ++i;
      continue;
    }
    std::size_t j = i;
    while (j < flows.size() && flows[j] == Flow::Neutral)
      ++j;
    const Flow before = i > 0 ? flows[i - 1] : paragraph;
    const Flow after = j < flows.size() ? flows[j] : paragraph;
    // In left-to-right text, a space between two Arabic words becomes Right and turns with them,
    // while one between a Latin letter and an Arabic word stays Left.
    for (std::size_t k = i; k < j; ++k)
      flows[k] = before == after ? before : paragraph;
    i = j;
  }
  // The runs against the paragraph's direction keep their own order; the rest is turned.
  const Flow against = rightToLeft ? Flow::Left : Flow::Right;
  const auto turnRuns = [&](Flow which) {
    for (std::size_t i = 0; i < flows.size();) {
      std::size_t j = i;
      while (j < flows.size() && flows[j] == which)
        ++j;
      if (j > i) {
        std::reverse(order.begin() + static_cast<std::ptrdiff_t>(i),
                     order.begin() + static_cast<std::ptrdiff_t>(j));
        i = j;
      } else {
        ++i;
      }
    }
  };
  // The whole line is turned, then its left-to-right runs are turned back. Word A, space, 1, 2,
  // space, word B first becomes B, space, 2, 1, space, A and then B, space, 1, 2, space, A. The
  // flows are turned too, so that they still match the pieces by index.
  if (rightToLeft) {
    std::reverse(order.begin(), order.end());
    std::reverse(flows.begin(), flows.end());
  }
  turnRuns(against);
  return order;
}

// Whether the text reads right to left: its first letter is Arabic script.
bool readsRightToLeft(std::u32string_view text) {
  // Digits and signs are passed over, so a text that opens with a number takes its direction from
  // the first letter after it. Text without letters reads left to right.
  for (char32_t c : text) {
    if (scriptOf(c) == Script::Arabic) return true;
    if (scriptOf(c) == Script::Devanagari || (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z') ||
        (c >= 0xC0 && c <= 0x24F))
      return false;
  }
  return false;
}

} // namespace

bool needsShaping(std::u32string_view text) {
  for (char32_t c : text)
    if (scriptOf(c) != Script::Latin) return true;
  return false;
}

// Only the three left alignments are mirrored; centred and right ones stay as they are.
TextAlign startAtRight(TextAlign align) {
  switch (align) {
  case TextAlign::TopLeft:
    return TextAlign::TopRight;
  case TextAlign::Left:
    return TextAlign::Right;
  case TextAlign::BottomLeft:
    return TextAlign::BottomRight;
  default:
    return align;
  }
}

TextBlock layOutText(Fonts& fonts, FontFace face, int pixelSize, std::u32string_view text,
                     float width, float height, TextAlign align, bool wrap) {
  GlyphAtlas* latin = fonts.atlas(face, pixelSize);
  if (!latin) return {};
  if (!needsShaping(text)) return layOutText(*latin, text, width, height, align, wrap);
  const std::vector<Piece> pieces = piecesOf(fonts, face, pixelSize, *latin, text);
  // Decided once for the whole text, so a wrapped line that begins with Latin letters still
  // follows the paragraph's direction.
  const bool rightToLeft = readsRightToLeft(text);
  // One line height and baseline for every face in the text.
  float lineHeight = latin->lineHeight(), ascent = latin->ascent();
  for (const Piece& p : pieces)
    if (p.atlas) {
      lineHeight = std::max(lineHeight, p.atlas->lineHeight());
      ascent = std::max(ascent, p.atlas->ascent());
    }
  TextBlock block;
  const auto lines = breakPieces(pieces, text, width, wrap);
  block.lines = static_cast<int>(lines.size());
  block.height = lineHeight * static_cast<float>(lines.size());
  const int column = static_cast<int>(align) % 3;
  const int row = static_cast<int>(align) / 3;
  const float top = row == 0   ? 0.0f
                    : row == 1 ? (height - block.height) * 0.5f
                               : height - block.height;
  for (std::size_t l = 0; l < lines.size(); ++l) {
    // Trimmed before ordering, because the end of a right-to-left line shows first from the left,
    // where a leftover space would push the words along.
    PieceLine line = lines[l];
    // Spaces at its end do not push a line off its alignment.
    while (line.last > line.first && isChar(pieces[line.last - 1], text, U' ')) {
      line.width -= pieces[line.last - 1].advance;
      --line.last;
    }
    block.width = std::max(block.width, line.width);
    float x = column == 0 ? 0.0f : column == 1 ? (width - line.width) * 0.5f : width - line.width;
    const float y = top + lineHeight * static_cast<float>(l);
    for (const Piece* p : inShowingOrder(pieces, line, text, rightToLeft)) {
      const GlyphAtlas& from = p->atlas ? *p->atlas : *latin;
      // Smaller faces are lowered onto the shared baseline: with a greatest ascent of 30, pieces
      // from an atlas with an ascent of 24 move down by 6.
      const float baseline = y + ascent - from.ascent();
      if (p->glyph.width > 0)
        block.glyphs.push_back({x + p->glyph.left, baseline + p->glyph.top, p->glyph, p->atlas});
      x += p->advance;
    }
  }
  return block;
}

Fonts::Fonts(std::function<void(const std::string&)> warn) : warn_(std::move(warn)) {}

// The atlas stays owned by Fonts, and callers get a plain pointer, nullptr when the font cannot be
// opened.
GlyphAtlas* Fonts::atlas(FontFace face, int pixelSize, Script script) {
  const auto key = std::tuple{face, script, pixelSize};
  if (auto it = atlases_.find(key); it != atlases_.end()) return it->second.get();
  std::string error;
  auto file = fontFile(face, error, script);
  std::unique_ptr<GlyphAtlas> made =
      file ? GlyphAtlas::open(*file, pixelSize, error, script) : nullptr;
  if (!made) {
    // Warnings go by face and script without the size, so shrinking a text through many sizes
    // warns once.
    if (warned_.insert({face, script}).second && warn_) warn_("text cannot be drawn: " + error);
    // Remembered, so a missing font is not looked for again every frame.
    atlases_.emplace(key, nullptr);
    return nullptr;
  }
  if (script != Script::Latin && !made->shapes() && warned_.insert({face, script}).second && warn_)
    warn_("words of " + file->filename().string() +
          " are set unshaped: SDL_ttf was built without HarfBuzz");
  return atlases_.emplace(key, std::move(made)).first->second.get();
}

// Takes over the opened atlases whose key is not yet known here. A key already present keeps its
// entry, even a remembered failure, so pointers handed out from here stay valid. The other's
// duplicates are destroyed by the clear, and its failures are not carried over.
void Fonts::adopt(Fonts&& other) {
  for (auto& [key, atlas] : other.atlases_)
    if (atlas && !atlases_.count(key)) atlases_.emplace(key, std::move(atlas));
  other.atlases_.clear();
}

} // namespace engine
