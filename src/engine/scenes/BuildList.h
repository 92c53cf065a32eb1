#pragma once
// The build list, <assets>/build.json: the scene names in build order, each with its file in
// the scenes folder. {"scenes": [{"name": "Traffic rule", "file": "traffic_rule.json"}]}
// A file entry is a plain file name: one with "/", "\\" or "..", or an absolute path, is
// rejected here, so no scene name or entry ever reaches outside the scenes folder.

#include <filesystem>
#include <string>
#include <vector>

namespace engine {

class LoadErrors;

struct BuildEntry {
  std::string name;
  std::string file; // inside <assets>/scenes/
};

// The accepted entries; the rejected ones are reported.
std::vector<BuildEntry> loadBuildList(const std::filesystem::path& assets, LoadErrors& errors);

} // namespace engine
