#pragma once
// The roadline command line run inside the test's own process, as a player types it, with its
// standard output and error caught in files and read back.

#include "app/CommandLine.h"

#include "engine/DataDirectory.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace test {

struct Outcome {
  int code;
  std::string out;
  std::string err;
};

inline std::string slurp(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline Outcome roadline(std::vector<std::string> args) {
  engine::TemporaryDataDirectory temp;
  const std::filesystem::path outFile = temp.path() / "out", errFile = temp.path() / "err";
  args.insert(args.begin(), "roadline");
  std::vector<char*> argv;
  for (auto& a : args)
    argv.push_back(a.data());
  std::fflush(stdout);
  std::fflush(stderr);
  const int savedOut = ::dup(1), savedErr = ::dup(2);
  const int out = ::open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  const int err = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  ::dup2(out, 1);
  ::dup2(err, 2);
  const int code = app::runCommandLine(static_cast<int>(argv.size()), argv.data());
  std::fflush(stdout);
  std::fflush(stderr);
  ::dup2(savedOut, 1);
  ::dup2(savedErr, 2);
  for (int fd : {out, err, savedOut, savedErr})
    ::close(fd);
  return {code, slurp(outFile), slurp(errFile)};
}

} // namespace test
