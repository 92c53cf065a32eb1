#pragma once
// Makes the assets of an assets section:
//   {"sprites": {"drive_on": {"color": "#33cc33"}}, "textures": {...},
//    "materials": {"bus_body": {"texture": "livery_pak_0"}},
//    "sounds": {"door": {"tone": {"hz": 440, "seconds": 0.3}}}}
// docs/scene-format.md lists every description.

#include "engine/scenes/AssetSet.h"
#include "engine/scenes/LoadErrors.h"
#include "engine/scenes/ProceduralAssets.h"
#include "engine/scenes/SceneBudget.h"

#include <filesystem>
#include <optional>

namespace engine {

class AssetLoader {
public:
  AssetLoader(std::filesystem::path assetsDir, LoadErrors& errors)
      : assetsDir_(std::move(assetsDir)), errors_(errors) {}

  // Adds the section's assets to `into`, and what they make to its budget. A name that `shared`
  // already has is an error, so a name means one thing in every scene.
  void load(const DataValue& section, AssetSet& into, const AssetSet* shared);

private:
  std::unique_ptr<Asset> make(AssetKind kind, const std::string& name, const DataValue& value,
                              const AssetScope& scope);
  std::optional<ImageSource> image(const DataValue& value);
  // Reads the one description of a picture or a layer (colour, gradient, stripes ...).
  bool describe(const DataValue& value, ImageSource& source, bool layersAllowed);
  std::optional<SoundSource> sound(const DataValue& value);
  std::optional<std::filesystem::path> file(const DataValue& value);
  std::optional<bool> direction(const DataValue& holder);

  std::filesystem::path assetsDir_;
  LoadErrors& errors_;
  SceneBudget made_; // what the section's assets make, added to the set's budget
};

} // namespace engine
