#pragma once
// roadline --validate: loads every scene of the build list under an assets folder (without
// entering any) and prints every error of the scene data.

#include <cstdio>
#include <filesystem>

namespace engine {
class ClassRegistry;
}

namespace app {

// Prints each error on its own line to out, then a summary line. 1 if there was any error.
int validateAssets(const std::filesystem::path& assets, const engine::ClassRegistry& registry,
                   std::FILE* out);

} // namespace app
