/*
 * Hands the command line to runCommandLine and returns its status.
 */
#include "app/CommandLine.h"

#include <cstdio>

int main(int argc, char** argv) {
  return app::runCommandLine(argc, argv);
}
