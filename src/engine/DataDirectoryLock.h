#pragma once
// One copy of the game at a time writes a data directory: each copy reads every value at start
// and writes its own back, so a second writer would undo the first one's purchases and
// rewards. The lock is an flock on roadline.lock in the directory; the system lets go of it on
// any exit, a crash or SIGKILL included.

#include <filesystem>
#include <string>

namespace engine {

class DataDirectoryLock {
public:
  static constexpr const char* fileName = "roadline.lock";

  enum class Outcome { Held, Taken, Unavailable };

  // Takes the lock of directory (which must exist) without waiting. Taken: another process
  // holds it. Unavailable: there is no lock to take (the file cannot be made); why says so.
  static DataDirectoryLock take(const std::filesystem::path& directory);

  DataDirectoryLock() = default;
  ~DataDirectoryLock();
  DataDirectoryLock(DataDirectoryLock&& other) noexcept;
  DataDirectoryLock& operator=(DataDirectoryLock&& other) noexcept;
  DataDirectoryLock(const DataDirectoryLock&) = delete;
  DataDirectoryLock& operator=(const DataDirectoryLock&) = delete;

  Outcome outcome() const noexcept { return outcome_; }
  bool held() const noexcept { return outcome_ == Outcome::Held; }
  const std::string& why() const noexcept { return why_; }
  // Whether the held lock is still the directory's lock file (false once the directory or the
  // file was removed or replaced: a copy started since may hold the new one).
  bool inPlace(const std::filesystem::path& directory) const;

private:
  void release() noexcept;

  int fd_ = -1;
  Outcome outcome_ = Outcome::Unavailable;
  std::string why_;
};

} // namespace engine
