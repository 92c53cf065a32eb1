#pragma once
// Glyphs of one font at one pixel size, drawn by SDL2_ttf on first use into one picture (the
// atlas) that the user interface draws text from. The atlas is white with the glyphs' coverage
// in its alpha, so a tint colours the text. It grows as glyphs are added, up to kMaxSide; when
// that is full it starts again empty (the glyphs in use come back as they are asked for).
//
// The game's text face is DejaVu Sans (Debian's fonts-dejavu-core), found by fontFile(), for
// Latin letters, digits and signs, drawn a character at a time. Devanagari and Arabic-script
// words are set in Noto Sans Devanagari and Noto Naskh Arabic (fonts-noto-core): their letters
// join and reorder, so SDL_ttf shapes each word whole through HarfBuzz, with the font's script
// and direction, and the atlas keeps the shaped word as one picture (run()).

#include "engine/render/Pixels.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

typedef struct _TTF_Font TTF_Font;
struct SDL_Surface;

namespace engine {

enum class FontFace { Regular, Bold };
// The writing systems the game's texts use, each with a face of its own.
enum class Script { Latin, Devanagari, Arabic };

// The script a character is written in: Latin for everything that is neither Devanagari nor
// Arabic script (letters, digits, spaces, signs); the joiners (U+200C, U+200D) count as Latin
// here, and stay in the word round them (TextLayout).
Script scriptOf(char32_t character);

// The font file of a face in a script; nullopt, with where it was looked for in error, when it
// is not installed.
std::optional<std::filesystem::path> fontFile(FontFace face, std::string& error,
                                              Script script = Script::Latin);

struct Glyph {
  // Where it is in the atlas, in pixels (empty for a space).
  int x = 0, y = 0, width = 0, height = 0;
  // From the pen at the top of the line to the glyph's top-left, in pixels.
  float left = 0.0f, top = 0.0f;
  float advance = 0.0f;
};

class GlyphAtlas {
public:
  static constexpr int kStartSide = 256;
  static constexpr int kMaxSide = 2048;

  // Opens the font at the pixel size, shaping for the script (Arabic right to left); nullptr,
  // with SDL_ttf's reason, when it cannot.
  static std::unique_ptr<GlyphAtlas> open(const std::filesystem::path& file, int pixelSize,
                                          std::string& error, Script script = Script::Latin);
  GlyphAtlas(const GlyphAtlas&) = delete;
  GlyphAtlas& operator=(const GlyphAtlas&) = delete;
  ~GlyphAtlas();

  // The glyph of a character, drawn into the atlas the first time; a character the font lacks
  // gives its "missing" glyph.
  Glyph glyph(char32_t character);
  // The pen's adjustment between two characters.
  float kerning(char32_t before, char32_t after);
  // A word shaped whole (UTF-8), drawn into the atlas the first time: its picture as set, in
  // the order it reads on screen, and its advance.
  Glyph run(const std::string& word);
  // Whether the font has a glyph of its own for the character.
  bool provides(char32_t character) const;
  Script script() const noexcept { return script_; }
  // Whether SDL_ttf shapes this face's words for its script and direction: false for Latin
  // (drawn a character at a time), and where SDL_ttf was built without HarfBuzz.
  bool shapes() const noexcept { return shapes_; }

  int pixelSize() const noexcept { return pixelSize_; }
  // From one line's top to the next one's.
  float lineHeight() const noexcept { return lineHeight_; }
  // From a line's top to its baseline.
  float ascent() const noexcept { return ascent_; }

  const Pixels& pixels() const noexcept { return pixels_; }
  // Grows whenever the pixels change (the texture made from them is then updated).
  std::uint64_t version() const noexcept { return version_; }
  std::size_t glyphCount() const noexcept { return glyphs_.size(); }
  // Grows when the atlas starts again empty: a place in it may then hold another glyph.
  std::uint64_t generation() const noexcept { return generation_; }

private:
  GlyphAtlas(TTF_Font* font, int pixelSize, Script script, bool shapes);
  Glyph draw(char32_t character);
  // Puts the covered part of a drawn picture (any format) into the atlas.
  void keep(SDL_Surface* drawn, Glyph& g);
  // A free place for a w x h picture, growing or starting again when there is none.
  bool place(int w, int h, int& x, int& y);

  TTF_Font* font_;
  int pixelSize_;
  float lineHeight_ = 0.0f;
  float ascent_ = 0.0f;
  Pixels pixels_;
  Script script_;
  bool shapes_;
  std::unordered_map<char32_t, Glyph> glyphs_;
  std::unordered_map<std::string, Glyph> runs_;
  // Shelf packing: rows of glyphs, the current row's top, height and next free x.
  int shelfY_ = 0, shelfHeight_ = 0, shelfX_ = 0;
  std::uint64_t version_ = 1;
  std::uint64_t generation_ = 0;
};

} // namespace engine
