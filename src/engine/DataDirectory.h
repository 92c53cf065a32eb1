#pragma once
// Where stored progress lives: the per-user data directory, and throwaway ones for headless
// runs and tests.

#include <filesystem>
#include <system_error>

namespace engine {

// $XDG_DATA_HOME/roadline, else $HOME/.local/share/roadline, else the same under the home
// directory of the user's account. A relative or empty XDG_DATA_HOME or HOME is ignored, as
// the XDG base-directory rules ask. Empty when there is no home at all: then there is no data
// directory (never the current one).
std::filesystem::path defaultDataDirectory();
// The same choice from given values (null when unset).
std::filesystem::path defaultDataDirectory(const char* xdgDataHome, const char* home,
                                           const char* accountHome = nullptr);

// What to say when defaultDataDirectory() has no answer.
inline constexpr const char* kNoDataDirectory =
    "there is no data directory (HOME and XDG_DATA_HOME are not set and the account has no "
    "home; --data-dir gives one)";

// Creates the directory and any missing parents, each owner-only (0700). Directories that
// already exist keep their permissions. False, with the reason in error, when it cannot.
bool createPrivateDirectories(const std::filesystem::path& directory, std::error_code& error);

// A fresh owner-only directory under the system temp directory, removed with everything in
// it when its owner goes away.
class TemporaryDataDirectory {
public:
  // Throws std::system_error when no directory can be made.
  TemporaryDataDirectory();
  ~TemporaryDataDirectory();
  TemporaryDataDirectory(TemporaryDataDirectory&& other) noexcept;
  TemporaryDataDirectory& operator=(TemporaryDataDirectory&& other) noexcept;
  TemporaryDataDirectory(const TemporaryDataDirectory&) = delete;
  TemporaryDataDirectory& operator=(const TemporaryDataDirectory&) = delete;

  const std::filesystem::path& path() const noexcept { return path_; }

private:
  void remove() noexcept;

  std::filesystem::path path_;
};

} // namespace engine
