#pragma once
// The roadline command line: parses the options and runs the chosen mode.

namespace app {

int runCommandLine(int argc, char** argv);

} // namespace app
