#include "app/CommandLine.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace app {

namespace {
const char* const kHelp = R"(Usage: roadline [options]

A 3D driving game: passenger routes, a traffic-rule test and offroad tracks.

Options:
  --help              show this help and exit
)";
} // namespace

int runCommandLine(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
      std::fputs(kHelp, stdout);
      return 0;
    }
    std::fprintf(stderr, "roadline: unknown option %s (see --help)\n", argv[i]);
    return 2;
  }
  std::fputs(kHelp, stdout);
  return 0;
}

} // namespace app
