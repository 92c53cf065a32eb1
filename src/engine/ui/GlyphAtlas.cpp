/*
 * Finds the installed font for a script and turns its characters, or whole shaped words, into
 * pictures packed in one image. A request goes to glyph or run, which answer from their maps or
 * draw with SDL_ttf; keep then trims the drawing to its covered pixels, and place finds room for
 * it. When room runs out the image doubles up to its largest side, and after that it is emptied
 * along with both maps. Positions handed out earlier are then void, which generation_ shows, while
 * version_ shows that the pixels have changed.
 */
#include "engine/ui/GlyphAtlas.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <array>

namespace engine {

namespace {
constexpr int kPadding = 1; // clear pixels round each glyph, so neighbours never bleed in
}

Script scriptOf(char32_t c) {
  if ((c >= 0x0900 && c <= 0x097F) || (c >= 0xA8E0 && c <= 0xA8FF) || (c >= 0x1CD0 && c <= 0x1CFF))
    return Script::Devanagari;
  if ((c >= 0x0600 && c <= 0x06FF) || (c >= 0x0750 && c <= 0x077F) ||
      (c >= 0x08A0 && c <= 0x08FF) || (c >= 0xFB50 && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF))
    return Script::Arabic;
  return Script::Latin;
}

namespace {
// Noto Naskh rather than Nastaliq for Urdu: Naskh's letters sit on the line and stay clear at
// the HUD's small sizes, where Nastaliq's sloping, stacked words need more height than a
// button's line gives them.
std::optional<std::filesystem::path> notoFile(FontFace face, Script script, std::string& error) {
  const bool bold = face == FontFace::Bold;
  const std::string name =
      script == Script::Devanagari
          ? (bold ? "NotoSansDevanagari-Bold.ttf" : "NotoSansDevanagari-Regular.ttf")
          : (bold ? "NotoNaskhArabic-Bold.ttf" : "NotoNaskhArabic-Regular.ttf");
  const std::array<std::filesystem::path, 3> folders{
      "/usr/share/fonts/truetype/noto", "/usr/share/fonts/noto", "/usr/local/share/fonts/noto"};
  // With an error_code, is_regular_file answers false for a folder that is absent or cannot be
  // read instead of throwing, so the search goes on to the next one.
  std::error_code ignored;
  for (const auto& folder : folders)
    if (std::filesystem::is_regular_file(folder / name, ignored)) return folder / name;
  error = "no " + name + " in /usr/share/fonts/truetype/noto (install fonts-noto-core)";
  return std::nullopt;
}
} // namespace

std::optional<std::filesystem::path> fontFile(FontFace face, std::string& error, Script script) {
  if (script != Script::Latin) return notoFile(face, script, error);
  const char* name = face == FontFace::Bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
  const std::array<std::filesystem::path, 3> folders{"/usr/share/fonts/truetype/dejavu",
                                                     "/usr/share/fonts/dejavu",
                                                     "/usr/local/share/fonts/dejavu"};
  std::error_code ignored;
  for (const auto& folder : folders)
    if (std::filesystem::is_regular_file(folder / name, ignored)) return folder / name;
  error = std::string("no ") + name +
          " in /usr/share/fonts/truetype/dejavu (install "
          "fonts-dejavu-core)";
  return std::nullopt;
}

// TTF_Init counts its calls, and each atlas owns one count: it is given back here when the font
// does not open, and by the destructor otherwise. The size is held to 1 to 512.
std::unique_ptr<GlyphAtlas> GlyphAtlas::open(const std::filesystem::path& file, int pixelSize,
                                             std::string& error, Script script) {
  if (TTF_Init() != 0) {
    error = TTF_GetError();
    return nullptr;
  }
  TTF_Font* font = TTF_OpenFont(file.string().c_str(), std::clamp(pixelSize, 1, 512));
  if (!font) {
    error = TTF_GetError();
    TTF_Quit();
    return nullptr;
  }
  TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
  // Without HarfBuzz in SDL_ttf these fail, and words are set unshaped.
  bool shapes = false;
  if (script == Script::Devanagari) shapes = TTF_SetFontScriptName(font, "Deva") == 0;
  if (script == Script::Arabic)
    shapes = TTF_SetFontScriptName(font, "Arab") == 0 &&
             TTF_SetFontDirection(font, TTF_DIRECTION_RTL) == 0;
  return std::unique_ptr<GlyphAtlas>(
      new GlyphAtlas(font, std::clamp(pixelSize, 1, 512), script, shapes));
}

GlyphAtlas::GlyphAtlas(TTF_Font* font, int pixelSize, Script script, bool shapes)
    : font_(font), pixelSize_(pixelSize), pixels_(kStartSide, kStartSide, Rgba8(255, 255, 255, 0)),
      script_(script), shapes_(shapes) {
  lineHeight_ = static_cast<float>(TTF_FontLineSkip(font_));
  ascent_ = static_cast<float>(TTF_FontAscent(font_));
}

GlyphAtlas::~GlyphAtlas() {
  // The font has to be closed while SDL_ttf is still running, so TTF_Quit comes second.
  TTF_CloseFont(font_);
  TTF_Quit();
}

bool GlyphAtlas::place(int w, int h, int& x, int& y) {
  // A pass places the picture, refuses it, or makes room and tries again. From 256 the side
  // doubles three times to reach 2048, then one restart empties the image, so the fifth pass
  // settles it at the latest.
  for (int attempt = 0; attempt < 8; ++attempt) {
    if (w > pixels_.width() || h > pixels_.height()) {
      // A picture wider or taller than the largest side would not fit an empty atlas either, so it
      // is refused before anything is cleared.
      if (pixels_.width() >= kMaxSide) return false;
    } else {
      // A full row is closed and the next begins under its tallest picture. With side 256, a row
      // at y 230 of height 20 and next x 240, a 30 x 20 picture moves to y 250; 270 is past the
      // side, so the image doubles and the picture lands at (0, 250).
      if (shelfX_ + w > pixels_.width()) {
        shelfY_ += shelfHeight_;
        shelfX_ = 0;
        shelfHeight_ = 0;
      }
      if (shelfY_ + h <= pixels_.height()) {
        x = shelfX_;
        y = shelfY_;
        shelfX_ += w;
        shelfHeight_ = std::max(shelfHeight_, h);
        return true;
      }
    }
    if (pixels_.width() < kMaxSide) {
      // Twice the side: the glyphs placed so far keep their places.
      const int side = pixels_.width() * 2;
      Pixels bigger(side, side, Rgba8(255, 255, 255, 0));
      for (int row = 0; row < pixels_.height(); ++row)
        std::copy_n(&pixels_.at(0, row), pixels_.width(), &bigger.at(0, row));
      // The packing goes on below what is there.
      shelfY_ += shelfHeight_;
      shelfX_ = 0;
      shelfHeight_ = 0;
      pixels_ = std::move(bigger);
    } else {
      // Full: start again, the glyphs come back as they are asked for.
      glyphs_.clear();
      runs_.clear();
      pixels_ = Pixels(kMaxSide, kMaxSide, Rgba8(255, 255, 255, 0));
      shelfX_ = shelfY_ = shelfHeight_ = 0;
      // Glyphs returned before this still carry places that will be given to others, so their
      // holders need this count to know they must ask again.
      ++generation_;
    }
    ++version_;
  }
  return false;
}

Glyph GlyphAtlas::draw(char32_t character) {
  Glyph g;
  const auto ch = static_cast<Uint32>(character);
  int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
  if (TTF_GlyphMetrics32(font_, ch, &minx, &maxx, &miny, &maxy, &advance) == 0)
    g.advance = static_cast<float>(advance);
  keep(TTF_RenderGlyph32_Blended(font_, ch, SDL_Color{255, 255, 255, 255}), g);
  return g;
}

// Takes over `drawn` and frees it on every path. With nothing covered or no room, g keeps its zero
// size and the advance its caller set, so the pen still moves on.
void GlyphAtlas::keep(SDL_Surface* drawn, Glyph& g) {
  if (!drawn) return;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(drawn);
  if (!rgba) return;
  // Only the covered part goes into the atlas.
  int left = rgba->w, top = rgba->h, right = -1, bottom = -1;
  const auto alpha = [rgba](int x, int y) {
    // RGBA32 is R, G, B, A in memory on either byte order, so alpha is the fourth byte. Rows lie
    // `pitch` bytes apart, which can be more than four times the width.
    return static_cast<const Uint8*>(rgba->pixels)[y * rgba->pitch + x * 4 + 3];
  };
  for (int y = 0; y < rgba->h; ++y)
    for (int x = 0; x < rgba->w; ++x)
      if (alpha(x, y)) {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
  // With no covered pixel, right is still -1 and left still the full width, so a space takes no
  // room in the atlas.
  if (right >= left) {
    const int w = right - left + 1, h = bottom - top + 1;
    int ax = 0, ay = 0;
    // A 10 x 12 glyph asks for 12 x 14 and is written one pixel in from that cell's corner.
    if (place(w + 2 * kPadding, h + 2 * kPadding, ax, ay)) {
      g.x = ax + kPadding;
      g.y = ay + kPadding;
      g.width = w;
      g.height = h;
      g.left = static_cast<float>(left);
      g.top = static_cast<float>(top);
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
          pixels_.at(g.x + x, g.y + y).a = alpha(left + x, top + y);
      // place raises the version only when it grows or empties the image; pixels written into room
      // that was already free are counted here.
      ++version_;
    }
  }
  SDL_FreeSurface(rgba);
}

Glyph GlyphAtlas::run(const std::string& word) {
  if (auto it = runs_.find(word); it != runs_.end()) return it->second;
  Glyph g;
  int w = 0, h = 0;
  if (TTF_SizeUTF8(font_, word.c_str(), &w, &h) == 0) g.advance = static_cast<float>(w);
  keep(TTF_RenderUTF8_Blended(font_, word.c_str(), SDL_Color{255, 255, 255, 255}), g);
  // Placing it may have started the atlas again, emptying runs_: kept after.
  runs_[word] = g;
  return g;
}

bool GlyphAtlas::provides(char32_t character) const {
  return TTF_GlyphIsProvided32(font_, static_cast<Uint32>(character)) != 0;
}

Glyph GlyphAtlas::glyph(char32_t character) {
  if (auto it = glyphs_.find(character); it != glyphs_.end()) return it->second;
  char32_t drawn = character;
  // What the face lacks shows as its replacement character.
  if (!TTF_GlyphIsProvided32(font_, static_cast<Uint32>(character))) drawn = 0xFFFD;
  const Glyph g = draw(drawn);
  // Stored after drawing, because draw can empty glyphs_ on its way. The key is the character
  // asked for, not the one drawn, so a character the font lacks is also found by the lookup next
  // time.
  glyphs_[character] = g;
  return g;
}

float GlyphAtlas::kerning(char32_t before, char32_t after) {
  return static_cast<float>(TTF_GetFontKerningSizeGlyphs32(font_, static_cast<Uint32>(before),
                                                           static_cast<Uint32>(after)));
}

} // namespace engine
