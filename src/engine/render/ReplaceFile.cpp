#include "engine/render/ReplaceFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace engine {

namespace {

std::string reason(int error) {
  return std::strerror(error);
}

} // namespace

bool replaceFile(const std::filesystem::path& file, std::span<const unsigned char> bytes,
                 std::string& error) {
  struct stat existing {};
  if (::stat(file.c_str(), &existing) == 0 && !S_ISREG(existing.st_mode)) {
    error = "cannot write " + file.string() + ": it is not a regular file";
    return false;
  }
  const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
  std::string hidden(".");
  hidden += file.filename().string();
  hidden += ".XXXXXX";
  std::string temporary = (folder / hidden).string();
  const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) {
    error = "cannot write in " + folder.string() + ": " + reason(errno);
    return false;
  }
  // mkostemp makes the file owner-only; a picture is for others to see as a written file is.
  ::fchmod(fd, 0644);
  int failure = 0;
  for (std::size_t done = 0; done < bytes.size() && !failure;) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n > 0)
      done += static_cast<std::size_t>(n);
    else if (n == 0)
      failure = ENOSPC;
    else if (errno != EINTR)
      failure = errno;
  }
  // A file system may take writes into its cache and find the disk full only on the flush.
  if (!failure && ::fsync(fd) != 0) failure = errno;
  if (::close(fd) != 0 && !failure) failure = errno;
  if (!failure && std::rename(temporary.c_str(), file.c_str()) != 0) failure = errno;
  if (failure) {
    ::unlink(temporary.c_str());
    error = "cannot write " + file.string() + ": " + reason(failure);
    return false;
  }
  return true;
}

} // namespace engine
