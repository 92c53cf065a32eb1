#pragma once
// Materials as data. A material is drawn with one variant of the scene shader and a few
// parameters (its texture, tiling, lit or unlit, blended or not); the colour travels with each
// instance. The variants are one table (kShaderVariants): the defines each is compiled with
// and whether it reads a texture. A new kind of material is one variant there, its lines under
// that define in the shader (SceneShader.cpp), and one entry in variantFor's rule.
//
// MaterialTable numbers the distinct materials of a scene as the front end meets them, so draw
// items carry a small number that sorts, and the back end looks the parameters up.

#include "platform/Assets.h"
#include "platform/Math.h"

#include <array>
#include <compare>
#include <cstdint>
#include <map>
#include <string_view>
#include <vector>

namespace engine {

class Shape;

enum class ShaderVariant : std::uint8_t {
  Plain,    // a colour per vertex: most of a level, and no texture read a pixel
  Textured, // a picture tinted by the colour, stretched once or tiled in metres
  Swaying,  // a colour per vertex, the vertices bent in a breeze by their height (canopies)
  Ground,   // a colour per vertex broken up by two reads of the ground noise (grass, asphalt)
};

struct ShaderVariantInfo {
  ShaderVariant variant;
  std::string_view name;
  std::string_view defines; // lines put before the shader's text
  bool textured;            // samples the material's texture
};

inline constexpr std::array<ShaderVariantInfo, 4> kShaderVariants{{
    {ShaderVariant::Plain, "plain", "", false},
    {ShaderVariant::Textured, "textured", "#define TEXTURED\n", true},
    {ShaderVariant::Swaying, "swaying", "#define SWAY\n", false},
    {ShaderVariant::Ground, "ground", "#define GROUND\n", true},
}};

const ShaderVariantInfo& variantInfo(ShaderVariant variant);

// Pictures the renderer makes itself rather than loading from scene data.
enum class BuiltInTexture : std::uint8_t { None, ShadowBlob, GroundNoise };

// A colour that orders (the browser build's library orders no std::array).
struct PatchColour {
  float r = 1.0f, g = 1.0f, b = 1.0f;
  auto operator<=>(const PatchColour&) const = default;
};

struct MaterialDescription {
  ShaderVariant variant = ShaderVariant::Plain;
  const Texture* texture = nullptr; // from scene data (the variant says whether it is read)
  BuiltInTexture builtIn = BuiltInTexture::None;
  // Metres of surface one repeat of the texture covers; 0 stretches it once over each face.
  float tile = 0.0f;
  bool unlit = false;
  // Share of the sky and sun reflected (glass), most at a glancing view.
  float gloss = 0.0f;
  // Metres a shape moves in the breeze per metre of height above its object's foot (Swaying).
  float sway = 0.0f;
  // Ground: the grain's share of the colour, the patches' colour and the share they cover
  // (MaterialAsset); tile is then the metres across a patch.
  float grain = 0.0f;
  PatchColour patch;
  float patchShare = 0.0f;
  // Drawn over the solid shapes without writing depth.
  bool blended = false;
  auto operator<=>(const MaterialDescription&) const = default;
};

// How a shape of that material and colour (its own colour times the material's) is drawn;
// `painted`, when given, is worn instead of the material's own texture (a level's board).
// Without `groundDetail` (low quality) a ground material is its plain colour.
MaterialDescription materialOf(const Material* material, float alpha,
                               const Texture* painted = nullptr, bool groundDetail = true);
// The colour a shape is drawn in: its own tint times its material's colour.
glm::vec4 colourOf(const Shape& shape);
// The soft dark patches under objects (BlobShadow).
MaterialDescription shadowBlobMaterial();

using MaterialId = std::uint16_t;

class MaterialTable {
public:
  // The number of that material, given the next free one the first time it is met.
  MaterialId idOf(const MaterialDescription& material);
  const MaterialDescription& operator[](MaterialId id) const noexcept { return materials_[id]; }
  std::size_t size() const noexcept { return materials_.size(); }
  // A new scene: its textures may go, so its numbers do.
  void clear();

private:
  std::vector<MaterialDescription> materials_;
  std::map<MaterialDescription, MaterialId> ids_;
};

} // namespace engine
