/*
 * Keeps one map of named assets for each kind, with the kind's number as the index, so a sprite
 * and a texture may share a name. The free functions translate a kind to its words in messages and
 * data, and a C++ type to its kind.
 */
#include "engine/scenes/AssetSet.h"

namespace engine {

std::string_view assetKindName(AssetKind kind) {
  switch (kind) {
  case AssetKind::Sprite:
    return "sprite";
  case AssetKind::Texture:
    return "texture";
  case AssetKind::Material:
    return "material";
  case AssetKind::Sound:
    return "sound";
  }
  return "asset";
}

std::string_view assetSectionKey(AssetKind kind) {
  switch (kind) {
  case AssetKind::Sprite:
    return "sprites";
  case AssetKind::Texture:
    return "textures";
  case AssetKind::Material:
    return "materials";
  case AssetKind::Sound:
    return "sounds";
  }
  return "assets";
}

std::optional<AssetKind> assetKindOf(const std::type_info& type) {
  // Exact types only: a class derived from Sprite gives nothing.
  if (type == typeid(Sprite)) return AssetKind::Sprite;
  if (type == typeid(Texture)) return AssetKind::Texture;
  if (type == typeid(Material)) return AssetKind::Material;
  if (type == typeid(SoundClip)) return AssetKind::Sound;
  return std::nullopt;
}

Asset* AssetSet::find(AssetKind kind, std::string_view name) const {
  const auto& named = byKind_[static_cast<std::size_t>(kind)];
  auto it = named.find(name);
  return it == named.end() ? nullptr : it->second.get();
}

Asset& AssetSet::add(AssetKind kind, std::unique_ptr<Asset> asset) {
  // Taken before the pointer is moved away; `asset` must not be null. An asset already under that
  // name is destroyed, so pointers to it from find() stop being valid.
  Asset& added = *asset;
  byKind_[static_cast<std::size_t>(kind)].insert_or_assign(added.name(), std::move(asset));
  return added;
}

std::size_t AssetSet::size() const noexcept {
  std::size_t n = 0;
  for (const auto& named : byKind_)
    n += named.size();
  return n;
}

} // namespace engine
