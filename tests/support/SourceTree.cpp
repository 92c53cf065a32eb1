/*
 * Turns the ROADLINE_SOURCE_DIR macro into the path that fixture() builds on.
 */
#include "support/SourceTree.h"

namespace test {

std::filesystem::path sourceTree() {
  return ROADLINE_SOURCE_DIR;
}

} // namespace test
