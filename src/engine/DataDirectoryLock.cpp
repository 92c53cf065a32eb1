/*
 * Opens the lock file, creating it if needed, and puts an flock on it that lasts as long as the
 * descriptor stays open. The object holding the descriptor therefore owns the lock: moving hands
 * it on and leaves -1 behind, and release() closes it. In the browser no file is touched and the
 * lock counts as held.
 */
#include "engine/DataDirectoryLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace engine {

DataDirectoryLock DataDirectoryLock::take(const std::filesystem::path& directory) {
  DataDirectoryLock lock;
#ifdef __EMSCRIPTEN__
  // The browser gives each tab's storage to one copy of the game.
  (void)directory;
  lock.outcome_ = Outcome::Held;
#else
  const auto file = directory / fileName;
  // O_NOFOLLOW and O_NONBLOCK: a link or a FIFO planted there neither redirects nor blocks.
  lock.fd_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
  if (lock.fd_ < 0) {
    lock.why_ = "cannot open " + file.string() + ": " + std::strerror(errno);
    // The outcome is still Unavailable, its initial value.
    return lock;
  }
  int result;
  // A signal can interrupt the call, which says nothing about the lock, so it is tried again.
  do
    result = ::flock(lock.fd_, LOCK_EX | LOCK_NB);
  while (result != 0 && errno == EINTR);
  if (result == 0) {
    lock.outcome_ = Outcome::Held;
    return lock;
  }
  // Kept before release(), whose close() may overwrite errno.
  const int error = errno;
  lock.release();
  if (error == EWOULDBLOCK) {
    lock.outcome_ = Outcome::Taken;
    lock.why_ = "another copy of the game is using " + directory.string();
  } else {
    lock.why_ = "cannot lock " + file.string() + ": " + std::strerror(error);
  }
#endif
  return lock;
}

bool DataDirectoryLock::inPlace(const std::filesystem::path& directory) const {
#ifdef __EMSCRIPTEN__
  (void)directory;
  return true;
#else
  struct stat held {
  }, named{};
  if (fd_ < 0 || ::fstat(fd_, &held) != 0) return false;
  if (::stat((directory / fileName).c_str(), &named) != 0) return false;
  // Device and inode together identify a file: one deleted and made again under the same name does
  // not match the descriptor still open on the old one.
  return held.st_dev == named.st_dev && held.st_ino == named.st_ino;
#endif
}

DataDirectoryLock::~DataDirectoryLock() {
  release();
}

DataDirectoryLock::DataDirectoryLock(DataDirectoryLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), outcome_(other.outcome_), why_(std::move(other.why_)) {}

DataDirectoryLock& DataDirectoryLock::operator=(DataDirectoryLock&& other) noexcept {
  if (this != &other) {
    // Lets go of this object's own lock first, or its descriptor would leak and keep that
    // directory locked.
    release();
    fd_ = std::exchange(other.fd_, -1);
    outcome_ = other.outcome_;
    why_ = std::move(other.why_);
  }
  return *this;
}

void DataDirectoryLock::release() noexcept {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

} // namespace engine
