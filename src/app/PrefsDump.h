#pragma once
// --dump-prefs: prints the stored progress of a data directory without changing it.

#include <cstdio>
#include <filesystem>

namespace app {

// Prints every stored value as "key = value", one a line, sorted by key, to out and returns
// 0. When the directory holds no usable store it says why on err and returns 1; it never
// creates, repairs or moves a store.
int dumpPrefs(const std::filesystem::path& dataDir, std::FILE* out, std::FILE* err);

} // namespace app
