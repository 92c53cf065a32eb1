#pragma once
// Named assets of one assets section (a scene's, or the shared assets.json), by kind. The set
// owns them; the scene source keeps every set for the whole run, so assets outlive every
// scene that uses them and a material is the same object in every scene.

#include "engine/scenes/SceneBudget.h"

#include "platform/Assets.h"

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>

namespace engine {

enum class AssetKind { Sprite, Texture, Material, Sound };
constexpr std::size_t kAssetKinds = 4;

// "sprite", "texture", "material", "sound".
std::string_view assetKindName(AssetKind kind);
// "sprites", "textures", "materials", "sounds": the keys of an assets section.
std::string_view assetSectionKey(AssetKind kind);
// The kind of a field of type Ref<Sprite>, Ref<Texture> ...; nothing for any other type.
std::optional<AssetKind> assetKindOf(const std::type_info& type);

class AssetSet {
public:
  Asset* find(AssetKind kind, std::string_view name) const;
  Asset& add(AssetKind kind, std::unique_ptr<Asset> asset);
  std::size_t size() const noexcept;

  // The samples and pixels the set's sounds and pictures make (see SceneBudget).
  SceneBudget budget;

private:
  std::array<std::map<std::string, std::unique_ptr<Asset>, std::less<>>, kAssetKinds> byKind_;
};

// What a scene can name: its own assets, then the shared ones.
struct AssetScope {
  const AssetSet* own = nullptr;
  const AssetSet* shared = nullptr;
  Asset* find(AssetKind kind, std::string_view name) const {
    if (Asset* a = own ? own->find(kind, name) : nullptr) return a;
    return shared ? shared->find(kind, name) : nullptr;
  }
};

} // namespace engine
