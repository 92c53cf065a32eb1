/*
 * Reads the build list into name and file pairs, keeping the order of the file. A document that
 * does not load, or has no usable list of scenes, gives an empty result. After that each entry
 * stands alone: a bad one is reported and skipped while the rest still load. Names and files are
 * checked before they are copied out of the JSON, which lives only as long as the call.
 */
#include "engine/scenes/BuildList.h"

#include "engine/scenes/DataReading.h"
#include "engine/scenes/JsonDocument.h"
#include "engine/scenes/LoadErrors.h"

#include <algorithm>

namespace engine {

namespace {
// Any ".." in the text is refused, so "a..b.json" fails as well as "../a.json". The root name test
// covers drive forms such as "C:a.json" on Windows, which are not absolute paths.
bool plainFileName(const std::string& file) {
  return !file.empty() && file.find('/') == std::string::npos &&
         file.find('\\') == std::string::npos && file.find("..") == std::string::npos &&
         !std::filesystem::path(file).is_absolute() && !std::filesystem::path(file).has_root_name();
}
} // namespace

std::vector<BuildEntry> loadBuildList(const std::filesystem::path& assets, LoadErrors& errors) {
  std::vector<BuildEntry> entries;
  auto document = JsonDocument::load(assets / "build.json", "build.json", errors);
  if (!document) return entries;
  const DataOrigin origin{document.get()};
  const DataValue root{&document->root(), &origin};
  if (!checkObject(root, {"scenes"}, "a build list", errors)) return entries;
  const nlohmann::json* scenes = member(root.json(), "scenes");
  if (!scenes || !scenes->is_array()) {
    errors.add(scenes ? root.at(*scenes) : root,
               "a build list needs \"scenes\": [{\"name\": ..., \"file\": ...}, ...]");
    return entries;
  }
  for (const auto& node : *scenes) {
    const DataValue entry = root.at(node);
    if (!checkObject(entry, {"name", "file"}, "a build-list entry", errors)) continue;
    const auto* name = member(node, "name");
    const auto* file = member(node, "file");
    if (!name || !file) {
      errors.add(entry, "a build-list entry needs \"name\" and \"file\"");
      continue;
    }
    // Both texts are read before either is tested, so an entry with two wrong values gets two
    // messages.
    const std::string* n = readText(entry.at(*name), errors);
    const std::string* f = readText(entry.at(*file), errors);
    if (!n || !f) continue;
    if (n->empty()) {
      reportExpected(errors, entry.at(*name), "a scene name that is not empty");
      continue;
    }
    // Only accepted entries are compared: the first good one keeps the name, and an entry rejected
    // earlier does not block it.
    if (std::any_of(entries.begin(), entries.end(),
                    [n](const BuildEntry& e) { return e.name == *n; })) {
      errors.add(entry.at(*name), cat("scene \"", *n, "\" is listed twice"));
      continue;
    }
    if (!plainFileName(*f)) {
      errors.add(entry.at(*file), cat("file \"", *f, "\" of scene \"", *n,
                                      "\" rejected: expected a plain file name inside scenes/ "
                                      "(no \"/\", \"\\\", \"..\" or absolute path)"));
      continue;
    }
    entries.push_back({*n, *f});
  }
  return entries;
}

} // namespace engine
