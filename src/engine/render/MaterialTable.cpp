#include "engine/render/MaterialTable.h"

#include "engine/Shape.h"
#include "engine/scenes/ProceduralAssets.h"

namespace engine {

namespace {

// Metres across a ground material's patch when its material gives no tile.
constexpr float kGroundPatchMetres = 12.0f;

// The variant a material is drawn with: a picture to read, a colour that sways, ground, or a
// colour. A swaying material's picture is not read (the canopies it is for have none), nor a
// ground material's (the renderer's noise is).
ShaderVariant variantFor(const Texture* texture, float sway, bool ground) {
  if (sway > 0.0f) return ShaderVariant::Swaying;
  if (ground) return ShaderVariant::Ground;
  return dynamic_cast<const TextureAsset*>(texture) ? ShaderVariant::Textured
                                                    : ShaderVariant::Plain;
}

} // namespace

const ShaderVariantInfo& variantInfo(ShaderVariant variant) {
  for (const auto& info : kShaderVariants)
    if (info.variant == variant) return info;
  return kShaderVariants[0];
}

MaterialDescription materialOf(const Material* material, float alpha, const Texture* painted,
                               bool groundDetail) {
  MaterialDescription m;
  m.texture = painted ? painted : material ? material->mainTexture() : nullptr;
  const auto* asset = dynamic_cast<const MaterialAsset*>(material);
  if (asset) {
    m.tile = asset->tile;
    m.unlit = asset->unlit;
    m.sway = asset->sway;
    m.gloss = asset->gloss;
    if (groundDetail && !painted && asset->grain > 0.0f) {
      m.grain = asset->grain;
      m.patch = {asset->patch.r, asset->patch.g, asset->patch.b};
      m.patchShare = asset->patchShare;
    }
  }
  m.variant = variantFor(m.texture, m.sway, m.grain > 0.0f);
  if (m.variant == ShaderVariant::Swaying) m.tile = 0.0f;
  if (m.variant == ShaderVariant::Ground) {
    m.texture = nullptr;
    m.builtIn = BuiltInTexture::GroundNoise;
    if (m.tile <= 0.0f) m.tile = kGroundPatchMetres;
  }
  m.blended = alpha < 0.999f;
  return m;
}

glm::vec4 colourOf(const Shape& shape) {
  glm::vec4 colour = shape.colour;
  if (const auto* asset = dynamic_cast<const MaterialAsset*>(shape.material))
    colour *= asset->colour();
  return colour;
}

MaterialDescription shadowBlobMaterial() {
  MaterialDescription m;
  m.variant = ShaderVariant::Textured;
  m.builtIn = BuiltInTexture::ShadowBlob;
  m.unlit = true;
  m.blended = true;
  return m;
}

MaterialId MaterialTable::idOf(const MaterialDescription& material) {
  auto [found, made] = ids_.try_emplace(material, static_cast<MaterialId>(materials_.size()));
  if (made) materials_.push_back(material);
  return found->second;
}

void MaterialTable::clear() {
  materials_.clear();
  ids_.clear();
}

} // namespace engine
