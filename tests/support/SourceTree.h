#pragma once
// Where the project's sources are, for tests that read fixtures and scripts from the tree.
// Named by the build (one file compiled with it), not by __FILE__: the compiler cache hands
// the compiler paths relative to the clone, so that one clone's objects serve another.

#include <filesystem>

namespace test {

std::filesystem::path sourceTree();

// tests/fixtures/NAME
inline std::filesystem::path fixture(const char* name) {
  return sourceTree() / "tests" / "fixtures" / name;
}

} // namespace test
