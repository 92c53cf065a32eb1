/*
 * Adds up the height-field cells of a built scene's components and reports each total that exceeds
 * its bound.
 */
#include "engine/scenes/SceneBudget.h"

#include "engine/Scene.h"
#include "engine/scenes/DataReading.h"
#include "engine/scenes/LoadErrors.h"

#include "platform/SceneObject.h"

#include <string>

namespace engine {

// Components that implement SceneCost add to a whole budget, but only its cells are returned;
// buildInto() takes the other totals from the asset sets.
std::uint64_t heightCellsOf(const Scene& scene) {
  SceneBudget made;
  for (const auto& object : scene.objects())
    for (const auto& component : object->components())
      if (const auto* cost = dynamic_cast<const SceneCost*>(component.get())) cost->addTo(made);
  return made.heightCells;
}

void checkSceneBudget(const SceneBudget& totals, const DataValue& top, LoadErrors& errors) {
  // A total equal to its bound passes: 16,793,604 height cells are accepted, 16,793,605 are an
  // error. The three checks are independent, so one scene can get three errors.
  const auto check = [&](std::uint64_t total, std::uint64_t most, const char* what) {
    if (total > most)
      errors.add(top, cat("the scene has ", std::to_string(total), " ", what, ", more than the ",
                          std::to_string(most),
                          " a scene may have (prefab instances and the "
                          "shared assets counted)"));
  };
  check(totals.heightCells, SceneBudget::kMaxHeightCells, "height-field cells");
  check(totals.soundSamples, SceneBudget::kMaxSoundSamples, "samples of synthesised sound");
  check(totals.picturePixels, SceneBudget::kMaxPicturePixels, "pixels of pictures");
}

} // namespace engine
