/*
 * Chooses the directory for stored progress, creates directories for the owner alone and manages
 * throwaway ones. The overload without arguments reads the environment and the account, and the
 * other one decides from those values. An empty path means "none" throughout: the choice may
 * return it, createPrivateDirectories() refuses it, and a TemporaryDataDirectory holding it
 * removes nothing.
 */
#include "engine/DataDirectory.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <vector>

namespace engine {

std::filesystem::path defaultDataDirectory() {
  // The account's home, for a run without HOME (a service, a cron job, env -i).
  std::string account;
  // The strings of the passwd entry live in this buffer, so the home is copied out before it goes.
  // A failed lookup leaves account empty, which is passed on as null.
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
      found->pw_dir)
    account = found->pw_dir;
  return defaultDataDirectory(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"),
                              account.empty() ? nullptr : account.c_str());
}

std::filesystem::path defaultDataDirectory(const char* xdgDataHome, const char* home,
                                           const char* accountHome) {
  // With XDG_DATA_HOME "data" and HOME "/home/u", the relative value is skipped and the result is
  // /home/u/.local/share/roadline.
  if (xdgDataHome && *xdgDataHome) {
    std::filesystem::path base(xdgDataHome);
    if (base.is_absolute()) return base / "roadline";
  }
  for (const char* h : {home, accountHome})
    if (h && *h && std::filesystem::path(h).is_absolute())
      return std::filesystem::path(h) / ".local" / "share" / "roadline";
  return {};
}

bool createPrivateDirectories(const std::filesystem::path& directory, std::error_code& error) {
  error.clear();
  if (directory.empty()) {
    error = std::make_error_code(std::errc::no_such_file_or_directory);
    return false;
  }
  // Walk up to the first existing ancestor, then create downwards.
  std::vector<std::filesystem::path> missing;
  for (std::filesystem::path p = directory; !p.empty(); p = p.parent_path()) {
    std::error_code statError;
    const auto status = std::filesystem::status(p, statError);
    // A missing path can set statError as well, so it is told apart by its type; other errors,
    // such as a parent that may not be searched, end the walk.
    if (status.type() != std::filesystem::file_type::not_found && statError) {
      error = statError;
      return false;
    }
    if (std::filesystem::exists(status)) {
      if (!std::filesystem::is_directory(status)) {
        error = std::make_error_code(std::errc::not_a_directory);
        return false;
      }
      break;
    }
    // For /a/b/c with only /a present this collects /a/b/c, then /a/b; the reversed loop below
    // makes /a/b first.
    missing.push_back(p);
    // The root is its own parent, so without this the walk would not end.
    if (p == p.parent_path()) break;
  }
  for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
    if (::mkdir(it->c_str(), 0700) != 0 && errno != EEXIST) {
      error = std::error_code(errno, std::generic_category());
      return false;
    }
    // The umask may have taken more than group and other bits; the owner needs all three.
    ::chmod(it->c_str(), 0700);
  }
  // mkdir also reports EEXIST for a plain file that took the name meanwhile; this check catches
  // it.
  if (!std::filesystem::is_directory(directory, error)) {
    if (!error) error = std::make_error_code(std::errc::not_a_directory);
    return false;
  }
  return true;
}

TemporaryDataDirectory::TemporaryDataDirectory() {
  std::string pattern = (std::filesystem::temp_directory_path() / "roadline-XXXXXX").string();
  // mkdtemp replaces the X's in place, so pattern then holds the real name.
  if (!::mkdtemp(pattern.data()))
    throw std::system_error(errno, std::generic_category(),
                            "cannot make a directory in " + pattern);
  path_ = pattern;
}

TemporaryDataDirectory::~TemporaryDataDirectory() {
  remove();
}

TemporaryDataDirectory::TemporaryDataDirectory(TemporaryDataDirectory&& other) noexcept
    : path_(std::move(other.path_)) {
  // A moved-from path has no promised value; clearing it leaves one owner to delete the directory.
  other.path_.clear();
}

TemporaryDataDirectory& TemporaryDataDirectory::operator=(TemporaryDataDirectory&& other) noexcept {
  if (this != &other) {
    remove();
    path_ = std::move(other.path_);
    other.path_.clear();
  }
  return *this;
}

void TemporaryDataDirectory::remove() noexcept {
  if (path_.empty()) return;
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
  path_.clear();
}

} // namespace engine
