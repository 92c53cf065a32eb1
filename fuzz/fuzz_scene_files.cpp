// The scene loader on any bytes: a scene, a prefab, the build list or the assets list. The
// first byte chooses which file the rest becomes (0 scene, 1 prefab, 2 build list, 3 assets
// list); the other files are small ones of our own, and the shipped prefabs are there to be
// instanced. Whatever the file holds, loading it reports errors and returns.

#include "app/GameClasses.h"

#include "engine/ClassRegistry.h"
#include "engine/DataDirectory.h"
#include "engine/assembly/ComponentTable.h"
#include "engine/scenes/JsonSceneSource.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;

struct Folder {
  engine::TemporaryDataDirectory dir;
  engine::ClassRegistry registry;

  Folder() {
    app::registerGameClasses(registry);
    const fs::path shipped = fs::path(ROADLINE_SOURCE_DIR) / "assets";
    fs::create_directories(dir.path() / "scenes");
    fs::copy(shipped / "prefabs", dir.path() / "prefabs", fs::copy_options::recursive);
    reset();
  }
  void write(const std::string& name, const std::string& text) const {
    std::ofstream(dir.path() / name, std::ios::binary | std::ios::trunc) << text;
  }
  // The files the input does not replace.
  void reset() const {
    write("build.json", R"({"scenes": [{"name": "S", "file": "s.json"}]})");
    write("scenes/s.json",
          R"({"objects": [{"prefab": "fuzzed", "name": "A"}, {"name": "B", "children": []}]})");
    write("prefabs/fuzzed.json", R"({"name": "P"})");
    write("assets.json", R"({"sprites": {"dot": {"color": "#ffffff"}}})");
  }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Folder folder;
  if (size == 0) return 0;
  static const char* const kFiles[] = {"scenes/s.json", "prefabs/fuzzed.json", "build.json",
                                       "assets.json"};
  folder.reset();
  folder.write(kFiles[data[0] % 4], std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
  engine::JsonSceneSource source(folder.dir.path(), folder.registry, engine::makeComponentTable());
  source.validateAll();
  return 0;
}
