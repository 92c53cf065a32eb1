/*
 * Runs every scene the JsonSceneSource visits through the app's own button and list checks, which
 * add to the error list handed to the callback. Vehicle lists pile up across scenes and are
 * checked at the end, then everything is printed, with 0 returned for no errors and 1 otherwise.
 */
#include "app/Validate.h"

#include "app/ButtonRules.h"

#include "engine/ClassRegistry.h"
#include "engine/assembly/ComponentTable.h"
#include "engine/scenes/JsonSceneSource.h"

namespace app {

int validateAssets(const std::filesystem::path& assets, const engine::ClassRegistry& registry,
                   std::FILE* out) {
  engine::JsonSceneSource source(assets, registry, engine::makeComponentTable());
  std::vector<VehicleList> vehicleLists;
  std::vector<std::string> errors = source.validateAll(
      [&registry, &vehicleLists](const std::string& file, const engine::Scene& scene,
                                 std::vector<std::string>& found) {
        checkButtons(file, scene, registry, found);
        checkLists(file, scene, registry, found, vehicleLists);
      });
  // Needs the lists of the whole run, so it waits until validateAll has returned; its errors join
  // the others and count towards the result.
  checkVehicleCounts(vehicleLists, errors);
  for (const std::string& error : errors)
    std::fprintf(out, "%s\n", error.c_str());
  const std::size_t scenes = source.buildList().size();
  if (errors.empty()) {
    std::fprintf(out, "%zu scene%s checked in %s: no errors\n", scenes, scenes == 1 ? "" : "s",
                 assets.string().c_str());
    return 0;
  }
  std::fprintf(out, "%zu error%s in %s (%zu scene%s in the build list)\n", errors.size(),
               errors.size() == 1 ? "" : "s", assets.string().c_str(), scenes,
               scenes == 1 ? "" : "s");
  return 1;
}

} // namespace app
