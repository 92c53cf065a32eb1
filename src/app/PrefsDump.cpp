#include "app/PrefsDump.h"

#include "app/PrintableText.h"

#include "engine/DataDirectory.h"
#include "engine/PendingProgress.h"
#include "engine/PrefDatabase.h"
#include "engine/SqlitePrefStore.h"

#include <algorithm>
#include <string>

namespace app {

int dumpPrefs(const std::filesystem::path& dataDir, std::FILE* out, std::FILE* err) {
  if (dataDir.empty()) {
    std::fprintf(err, "roadline: %s\n", engine::kNoDataDirectory);
    return 1;
  }
  const auto file = dataDir / engine::SqlitePrefStore::fileName;
  auto opening = engine::PrefDatabase::open(file, engine::PrefDatabase::Access::ReadOnly);
  if (opening.outcome == engine::PrefDatabase::Outcome::Missing) {
    std::fprintf(err, "roadline: no stored progress in %s (there is no %s)\n", dataDir.c_str(),
                 file.c_str());
    return 1;
  }
  engine::PrefDatabase::Contents contents;
  std::string error = opening.reason;
  if (!opening.database || !opening.database->load(contents, error)) {
    std::fprintf(err, "roadline: cannot read %s: %s\n", file.c_str(), error.c_str());
    return 1;
  }
  auto& values = contents.values;
  // With the progress of frames that found the file held, as the game shows it.
  engine::PendingProgress::layOver(file.string() + std::string(engine::PendingProgress::suffix),
                                   values);
  std::sort(values.begin(), values.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  // Keys and strings are written whole, whatever bytes they hold, with control characters
  // and the like escaped: a stored string never reaches the terminal as an escape sequence.
  const auto write = [out](const std::string& text) {
    const std::string shown = printableText(text);
    std::fwrite(shown.data(), 1, shown.size(), out);
  };
  for (const auto& [key, value] : values) {
    write(key);
    std::fputs(" = ", out);
    if (const int* number = std::get_if<int>(&value))
      std::fprintf(out, "%d", *number);
    else
      write(std::get<std::string>(value));
    std::fputc('\n', out);
  }
  if (contents.mismatched > 0)
    std::fprintf(err, "roadline: %zu stored value(s) do not match their stored type; left out\n",
                 contents.mismatched);
  return 0;
}

} // namespace app
