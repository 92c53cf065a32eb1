#include "engine/scenes/SceneBudget.h"

#include "engine/Scene.h"
#include "engine/physics/HeightField.h"
#include "engine/scenes/DataReading.h"
#include "engine/scenes/LoadErrors.h"

#include "platform/SceneObject.h"

#include <string>

namespace engine {

std::uint64_t heightCellsOf(const Scene& scene) {
  std::uint64_t cells = 0;
  for (const auto& object : scene.objects())
    if (const auto* field = object->get<HeightField>())
      cells += static_cast<std::uint64_t>(std::max(field->rows, 2)) *
               static_cast<std::uint64_t>(std::max(field->cols, 2));
  return cells;
}

void checkSceneBudget(const SceneBudget& totals, const DataValue& top, LoadErrors& errors) {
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
