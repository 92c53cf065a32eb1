#pragma once
// The engine's assets behind the names scene data uses. Each keeps how it is made: a file
// under the assets folder, or a procedural description (a colour, a gradient, stripes, a
// tone), so the game needs no binary art. The renderer and the audio read these.

#include "engine/AudioFrame.h"
#include "engine/scenes/PaintedShape.h"
#include "engine/scenes/VoiceNames.h"

#include "platform/Assets.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace engine {

struct ImageLayer;

// A picture: a file, an SVG drawing, or one painted from colours (straight RGBA, 0 to 1).
struct ImageSource {
  enum class Kind {
    Colour,
    Gradient,
    Stripes,
    File,
    Noise,
    Bricks,
    Disc,
    Layers,
    Dots,
    Svg,
    Polygon,
    Star,
    Crescent,
  };
  static constexpr int kMaxSide = 4096; // pixels
  static constexpr std::size_t kMaxLayers = 32;
  static constexpr std::size_t kMaxDotRows = 64, kMaxDotColumns = 512;
  Kind kind = Kind::Colour;
  // One colour; a gradient's first and last; the stripes' colours in order; noise between
  // the first and the second; bricks and then mortar; a disc's colour; dots lit, then unlit.
  std::vector<glm::vec4> colours{glm::vec4(1.0f)};
  // Gradients and stripes change colour going down the picture, or across it.
  bool down = true;
  int stripeWidth = 8; // pixels
  // Noise: pixels across its blobs, and the seed that lays them out (asphalt, grass, gravel).
  float noiseScale = 4.0f;
  std::uint32_t seed = 1;
  // Bricks: one brick's size and the mortar's width, in pixels; rows are offset by half.
  glm::ivec2 brickSize{32, 16};
  int mortarWidth = 2;
  // Kind::Dots: a dot-matrix picture (a destination board), a row of characters to a row of
  // dots, '#' lit and any other unlit, each dot a round lamp on a black cell.
  std::vector<std::string> dotRows;
  // The painted shapes of liveries and emblems, in colours[0] with soft edges (PaintedShape.h).
  PaintedShape shape;
  glm::ivec2 size{64, 64};
  // Kind::File: the full path; Kind::Svg: the full path of the SVG text, painted at `size`.
  std::filesystem::path file;
  // Kind::Layers: pictures painted one over the other, each on its rectangle.
  std::vector<ImageLayer> layers;
};

struct ImageLayer {
  ImageSource picture;
  // Where on the picture, in fractions of its size: x, y (from the top-left), width, height.
  glm::vec4 rect{0.0f, 0.0f, 1.0f, 1.0f};
};

struct SoundSource {
  enum class Kind { Tone, File };
  Kind kind = Kind::Tone;
  Voice voice = Voice::Sine; // Kind::Tone: what kind of sound is made
  float hz = 440.0f;
  float seconds = 0.3f;
  float volume = 1.0f;
  std::filesystem::path file; // Kind::File: the full path
};

class SpriteAsset final : public Sprite {
public:
  SpriteAsset(std::string name, ImageSource source)
      : Sprite(std::move(name)), source_(std::move(source)) {}
  const ImageSource& source() const noexcept { return source_; }

private:
  ImageSource source_;
};

class TextureAsset final : public Texture {
public:
  TextureAsset(std::string name, ImageSource source)
      : Texture(std::move(name)), source_(std::move(source)) {}
  const ImageSource& source() const noexcept { return source_; }

private:
  ImageSource source_;
};

// Its main texture (set from scene data, replaced by liveries) is kept by Material.
class MaterialAsset final : public Material {
public:
  MaterialAsset(std::string name, glm::vec4 colour) : Material(std::move(name)), colour_(colour) {}
  glm::vec4 colour() const noexcept { return colour_; }
  // Metres of surface one repeat of the texture covers (roads, grass, walls); 0 stretches the
  // texture once over each face (flags, signs, liveries).
  float tile = 0.0f;
  // Drawn in its own colour, without sun or shade (lamps, screens).
  bool unlit = false;
  // How much of the sky and the sun it reflects, most at a glancing view (glass): 0 to 1.
  float gloss = 0.0f;
  // Metres a shape moves in a breeze per metre of height above its object's foot (trees'
  // canopies); 0 stands still.
  float sway = 0.0f;
  // Ground (grass, earth, gravel, asphalt): the renderer breaks the colour up with its noise,
  // a grain of `grain` (a share of the colour, lighter and darker) and patches of `patch`'s
  // colour over `patchShare` of the surface, more on steep ground; `tile` is the metres
  // across a patch. 0 grain: one flat colour.
  float grain = 0.0f;
  glm::vec4 patch{1.0f};
  float patchShare = 0.0f;

private:
  glm::vec4 colour_;
};

class SoundAsset final : public SoundClip, public TimedClip {
public:
  SoundAsset(std::string name, SoundSource source)
      : SoundClip(std::move(name)), source_(std::move(source)) {}
  const SoundSource& source() const noexcept { return source_; }
  // A tone's length at the game's sound rate, a file's from its samples (SoundLength.cpp).
  double seconds() const override;

private:
  SoundSource source_;
};

} // namespace engine
