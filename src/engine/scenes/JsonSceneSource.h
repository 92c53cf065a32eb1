#pragma once
// Scenes from JSON files under an assets folder:
//   <assets>/build.json        the build list: scene names in build order, each with its file
//   <assets>/scenes/*.json     scene files: {"assets": {...}, "objects": [...]}
//   <assets>/prefabs/*.json    reusable objects, instanced by name ({"prefab": "bus", ...})
//   <assets>/assets.json       assets every scene can name (optional)
// A scene is loaded only by a name of the build list. docs/scene-format.md is the format.
//
// Assets are made once per run and kept by the source, so they outlive every scene that
// uses them: a material repainted in one scene shows the new texture in the next.

#include "engine/SceneSource.h"
#include "engine/scenes/AssetSet.h"
#include "engine/scenes/BuildList.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class ClassRegistry;
class ComponentTypes;
class LoadErrors;

class JsonSceneSource final : public SceneSource {
public:
  // Reads the build list at once; its errors are kept for validateAll(). `components` are
  // the component types scene files can name (assembly/ComponentTable.h gives the engine's).
  JsonSceneSource(std::filesystem::path assets, const ClassRegistry& registry,
                  ComponentTypes components);
  ~JsonSceneSource() override;

  const std::vector<std::string>& buildList() const override { return names_; }
  // Builds the named scene; false, with every error of it on its own line, when the scene
  // data has errors (the scene must then not be entered).
  bool build(std::string_view name, Scene& scene, std::string& error) override;
  // Every error of build.json, assets.json and every scene of the build list, each once.
  // `check`, when given, looks into each scene that built without errors (its file name, as
  // in the build list, and the scene) and adds the errors it finds.
  using SceneCheck = std::function<void(const std::string& file, const Scene& scene,
                                        std::vector<std::string>& errors)>;
  std::vector<std::string> validateAll(const SceneCheck& check = {});

  const std::filesystem::path& assetsDirectory() const noexcept { return assets_; }
  const std::vector<std::string>& buildListErrors() const noexcept { return listErrors_; }

private:
  void buildInto(const BuildEntry& entry, Scene& scene, LoadErrors& errors);
  const AssetSet* sharedAssets(LoadErrors& errors);
  std::map<std::string, std::filesystem::path, std::less<>> prefabFiles() const;

  std::filesystem::path assets_;
  const ClassRegistry& registry_;
  std::unique_ptr<ComponentTypes> components_;
  std::vector<BuildEntry> entries_;
  std::vector<std::string> names_;
  std::vector<std::string> listErrors_;
  std::unique_ptr<AssetSet> shared_;
  // Asset sets by scene file, kept once made without errors.
  std::map<std::string, std::unique_ptr<AssetSet>, std::less<>> sceneAssets_;
  // Sets made with errors: never reused, but kept alive like every other asset.
  std::vector<std::unique_ptr<AssetSet>> failedAssets_;
};

} // namespace engine
