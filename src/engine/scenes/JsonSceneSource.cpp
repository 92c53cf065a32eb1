/*
 * Turns the build list and JSON files of an assets folder into scenes. Both ways of building, by
 * name or to validate the whole list, go through buildInto(), which loads the shared assets, then
 * the scene's own, then its objects, and last checks the totals. Errors gather in one LoadErrors
 * per scene, and its size before and after a step tells whether that step failed. Asset sets stay
 * in the members after a build, those with errors too.
 */
#include "engine/scenes/JsonSceneSource.h"

#include "engine/ClassRegistry.h"
#include "engine/MemoryPrefStore.h"
#include "engine/RecordingBackends.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/scenes/AssetLoader.h"
#include "engine/scenes/ComponentTypes.h"
#include "engine/scenes/DataReading.h"
#include "engine/scenes/JsonDocument.h"
#include "engine/scenes/LoadErrors.h"
#include "engine/scenes/SceneBudget.h"
#include "engine/scenes/SceneBuilder.h"

#include <set>

namespace engine {

JsonSceneSource::JsonSceneSource(std::filesystem::path assets, const ClassRegistry& registry,
                                 ComponentTypes components)
    : assets_(std::move(assets)), registry_(registry),
      components_(std::make_unique<ComponentTypes>(std::move(components))) {
  // Errors in the list do not stop construction: the entries that came back are kept, and the
  // messages are copied out because this LoadErrors ends with the constructor.
  LoadErrors errors;
  entries_ = loadBuildList(assets_, errors);
  for (const BuildEntry& entry : entries_)
    names_.push_back(entry.name);
  listErrors_ = errors.messages();
}

// Defined here because deleting components_ needs the complete ComponentTypes, which the header
// only declares.
JsonSceneSource::~JsonSceneSource() = default;

// The first entry of that name wins. `error` is written only on failure, and the scene may then
// hold whatever was built before the error.
bool JsonSceneSource::build(std::string_view name, Scene& scene, std::string& error) {
  for (const BuildEntry& entry : entries_) {
    if (entry.name != name) continue;
    LoadErrors errors;
    buildInto(entry, scene, errors);
    if (errors.empty()) return true;
    error = errors.joined();
    return false;
  }
  error = cat("no scene \"", name, "\" in build.json");
  return false;
}

std::vector<std::string> JsonSceneSource::validateAll(const SceneCheck& check) {
  std::vector<std::string> all = listErrors_;
  // Starts with the list's own errors, so a scene that reports one of them again adds nothing.
  std::set<std::string, std::less<>> seen(all.begin(), all.end());
  // Scenes need a runtime's services to be built into; nothing is entered or run.
  MemoryPrefStore prefs;
  RecordingBackends backends;
  // Declared before the loop's scenes, so each scene is destroyed while the runtime whose context
  // it was given still exists.
  Runtime runtime(*this, prefs, registry_, backends.backends());
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    Scene scene(runtime.context(), entries_[i].name, static_cast<int>(i));
    LoadErrors errors;
    buildInto(entries_[i], scene, errors);
    // The shared assets' errors come with every scene; they are listed once.
    for (const std::string& message : errors.messages())
      if (seen.insert(message).second) all.push_back(message);
    if (check && errors.size() == 0) {
      std::vector<std::string> found;
      check(entries_[i].file, scene, found);
      for (std::string& message : found)
        if (seen.insert(message).second) all.push_back(std::move(message));
    }
  }
  return all;
}

const AssetSet* JsonSceneSource::sharedAssets(LoadErrors& errors) {
  if (shared_) return shared_.get();
  const std::filesystem::path file = assets_ / "assets.json";
  std::error_code ignored;
  // assets.json is optional: when it is absent this returns nullptr and adds no error, unlike a
  // file that cannot be loaded.
  if (!std::filesystem::exists(file, ignored)) return nullptr;
  const std::size_t before = errors.size();
  auto document = JsonDocument::load(file, "assets.json", errors);
  if (!document) return nullptr;
  auto set = std::make_unique<AssetSet>();
  const DataOrigin origin{document.get()};
  AssetLoader(assets_, errors).load({&document->root(), &origin}, *set, nullptr);
  // Compared with the earlier size, not with zero, since the caller may pass in errors already: 2
  // before and 2 after is a clean load.
  if (errors.size() == before) {
    shared_ = std::move(set);
    return shared_.get();
  }
  // shared_ stays null, so the next scene reads the file again and reports its errors too. The set
  // is still returned, so the scene's own data can be checked against it.
  failedAssets_.push_back(std::move(set));
  return failedAssets_.back().get();
}

std::map<std::string, std::filesystem::path, std::less<>> JsonSceneSource::prefabFiles() const {
  // Prefabs are found by listing the folder, so a prefab name never becomes a path.
  std::map<std::string, std::filesystem::path, std::less<>> files;
  std::error_code error;
  // A missing folder or a failed step ends the loop without an error, leaving the prefabs found so
  // far. "prefabs/bus.json" is entered as "bus".
  for (std::filesystem::directory_iterator it(assets_ / "prefabs", error), end; !error && it != end;
       it.increment(error))
    if (it->is_regular_file() && it->path().extension() == ".json")
      files.emplace(it->path().stem().string(), it->path());
  return files;
}

void JsonSceneSource::buildInto(const BuildEntry& entry, Scene& scene, LoadErrors& errors) {
  const AssetSet* shared = sharedAssets(errors);
  auto document =
      JsonDocument::load(assets_ / "scenes" / entry.file, cat("scenes/", entry.file), errors);
  if (!document) return;
  const DataOrigin origin{document.get()};
  const DataValue root{&document->root(), &origin};
  if (!checkObject(root, {"assets", "objects"}, "a scene file", errors)) return;

  const AssetSet* own = nullptr;
  // Keyed by file, so two build list entries with the same file share one set. The document is
  // parsed on each build, but its assets only until they load without errors.
  if (auto cached = sceneAssets_.find(entry.file); cached != sceneAssets_.end()) {
    own = cached->second.get();
  } else if (const auto* section = member(root.json(), "assets")) {
    auto set = std::make_unique<AssetSet>();
    const std::size_t before = errors.size();
    AssetLoader(assets_, errors).load(root.at(*section), *set, shared);
    // Taken before the move below; the set keeps its address when its owner changes.
    own = set.get();
    if (errors.size() == before)
      sceneAssets_.emplace(entry.file, std::move(set));
    else
      failedAssets_.push_back(std::move(set));
  }

  const auto* objects = member(root.json(), "objects");
  if (!objects) {
    errors.add(root, "a scene file needs \"objects\": [...]");
    return;
  }
  const PrefabFiles prefabs = prefabFiles();
  const SceneBuildInputs inputs{registry_, *components_, AssetScope{own, shared}, prefabs};
  const std::size_t before = errors.size();
  SceneBuilder(scene, inputs, errors).build(root.at(*objects));
  // The totals of a scene that built: each item has passed its own bound by then.
  if (errors.size() != before) return;
  // Summed from the sets' stored budgets, so assets reused from an earlier build count in this
  // scene as well.
  SceneBudget totals;
  if (shared) totals += shared->budget;
  if (own) totals += own->budget;
  totals.heightCells = heightCellsOf(scene);
  checkSceneBudget(totals, root, errors);
}

} // namespace engine
