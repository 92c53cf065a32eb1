#pragma once
// The engine's assets behind the names scene data uses. Each keeps how it is made: a file
// under the assets folder, or a procedural description (a colour, a gradient, stripes, a
// tone), so the game needs no binary art. The renderer and the audio read these.

#include "platform/Assets.h"

#include <glm/glm.hpp>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// A picture: a file, or one painted from colours (straight RGBA, 0 to 1).
struct ImageSource {
  enum class Kind { Colour, Gradient, Stripes, File };
  static constexpr int kMaxSide = 4096; // pixels
  Kind kind = Kind::Colour;
  // One colour; a gradient's first and last; the stripes' colours in order.
  std::vector<glm::vec4> colours{glm::vec4(1.0f)};
  // Gradients and stripes change colour going down the picture, or across it.
  bool down = true;
  int stripeWidth = 8; // pixels
  glm::ivec2 size{64, 64};
  std::filesystem::path file; // Kind::File: the full path
};

struct SoundSource {
  enum class Kind { Tone, File };
  Kind kind = Kind::Tone;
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

private:
  glm::vec4 colour_;
};

class SoundAsset final : public SoundClip {
public:
  SoundAsset(std::string name, SoundSource source)
      : SoundClip(std::move(name)), source_(std::move(source)) {}
  const SoundSource& source() const noexcept { return source_; }

private:
  SoundSource source_;
};

} // namespace engine
