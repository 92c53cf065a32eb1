#pragma once
// What a scene makes in memory from a few bytes of data: height-field cells, samples of
// synthesised sound and pixels of painted pictures. Each item has its own bound; these bound
// a scene's totals, prefab instances and the shared assets counted, so many copies of items
// that each pass cannot exhaust memory when the scene is entered. Going beyond one is a load
// error, at load and in --validate.

#include <cstdint>

namespace engine {

class AssetSet;
class LoadErrors;
class Scene;
struct DataValue;

struct SceneBudget {
  // Four of the largest height fields (2049 x 2049); the grid alone takes 17 MB of each, the
  // terrain's mesh many times that. The offroad track has 32,805 cells.
  static constexpr std::uint64_t kMaxHeightCells = 4ull * 2049 * 2049;
  // Twenty minutes of synthesised sound at 48 kHz; the game's sounds have 10 s in all.
  static constexpr std::uint64_t kMaxSoundSamples = 20ull * 60 * 48000;
  // Eight of the largest pictures (4096 x 4096): 512 MB as bytes, before the GPU's copy. The
  // menus paint under a million pixels.
  static constexpr std::uint64_t kMaxPicturePixels = 8ull * 4096 * 4096;

  std::uint64_t heightCells = 0;
  std::uint64_t soundSamples = 0;
  std::uint64_t picturePixels = 0;

  SceneBudget& operator+=(const SceneBudget& other) {
    heightCells += other.heightCells;
    soundSamples += other.soundSamples;
    picturePixels += other.picturePixels;
    return *this;
  }
};

// A component that makes much in memory from little data says how much (the layers above
// the scenes define such components: the height field is the physics').
class SceneCost {
public:
  virtual void addTo(SceneBudget& budget) const = 0;

protected:
  ~SceneCost() = default;
};

// The height-field cells of the scene's objects.
std::uint64_t heightCellsOf(const Scene& scene);
// Adds a load error at the scene file's top level for each total beyond its bound.
void checkSceneBudget(const SceneBudget& totals, const DataValue& top, LoadErrors& errors);

} // namespace engine
