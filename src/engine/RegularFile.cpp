/*
 * Opens the file once, then checks its type and size and reads it through that same descriptor, so
 * a path replaced meanwhile cannot swap in an unchecked file.
 */
#include "engine/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

namespace {

std::string tooLarge(std::uintmax_t bytes, std::uintmax_t maxBytes) {
  return "the file is " + std::to_string(bytes) + " bytes, more than the " +
         std::to_string(maxBytes) + " it may have";
}

// Closes the descriptor on every return path; a negative one came from a failed open.
struct Descriptor {
  int fd;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
};

} // namespace

RegularFileRead readRegularFile(const std::filesystem::path& file, std::uintmax_t maxBytes) {
  RegularFileRead read;
  // O_NONBLOCK: opening a FIFO waits for a writer otherwise.
  const Descriptor in{::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
  if (in.fd < 0) {
    // ENOENT keeps the default outcome, Missing; other errors are refusals.
    if (errno != ENOENT) {
      read.outcome = RegularFileRead::Outcome::Refused;
      read.reason = std::string("cannot read the file: ") + std::strerror(errno);
    }
    return read;
  }
  // Refused until the end of the file is reached, so the early returns below need only set a
  // reason.
  read.outcome = RegularFileRead::Outcome::Refused;
  struct stat info {};
  if (::fstat(in.fd, &info) != 0) {
    read.reason = std::string("cannot read the file: ") + std::strerror(errno);
    return read;
  }
  if (!S_ISREG(info.st_mode)) {
    read.reason = "it is not a regular file";
    return read;
  }
  const auto size = static_cast<std::uintmax_t>(info.st_size);
  if (size > maxBytes) {
    read.reason = tooLarge(size, maxBytes);
    return read;
  }
  // The file may grow while it is read: at most one byte past the cap is taken to see that.
  std::string text(static_cast<std::size_t>(size) + 1, '\0');
  std::size_t done = 0;
  for (;;) {
    // The spare byte lets an unchanged file end without growing the buffer. With a cap of 10 and a
    // size of 4, a growing file gets buffers of 5, 10, then 11 bytes; filling the last one refuses
    // it.
    if (done == text.size()) {
      if (done > maxBytes) {
        read.reason = tooLarge(done, maxBytes);
        return read;
      }
      text.resize(std::min<std::uintmax_t>(text.size() * 2, maxBytes + 1));
    }
    const ssize_t n = ::read(in.fd, text.data() + done, text.size() - done);
    if (n == 0) break;
    if (n < 0) {
      // A signal interrupted the read before it took any bytes, so the same offset is tried again.
      if (errno == EINTR) continue;
      read.reason = std::string("cannot read the file: ") + std::strerror(errno);
      return read;
    }
    done += static_cast<std::size_t>(n);
  }
  text.resize(done);
  read.outcome = RegularFileRead::Outcome::Read;
  read.text = std::move(text);
  return read;
}

} // namespace engine
