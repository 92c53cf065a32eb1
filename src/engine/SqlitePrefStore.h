#pragma once
// Stored progress in roadline.db in the data directory. Every value is loaded at open and
// reads are answered from memory; a write changes memory at once and is queued, and commit()
// writes the queued values in one transaction. A commit that finds the file held for a moment
// by the journal's fold keeps a snapshot in roadline.db-pending instead of waiting, and the
// next commit writes the file (see PendingProgress); an opening reads such a snapshot back.
//
// Where the file cannot be written (a read-only file or directory, a full disk), the store
// still shows the stored progress: it reads the file read-only, says once that changes will
// not be kept, and where the cause may pass (a full disk) tries to write again now and then.
// A second copy of the game on the same directory is read-only the same way for its whole run
// (see DataDirectoryLock).

#include "engine/DataDirectoryLock.h"
#include "engine/PendingProgress.h"
#include "engine/PrefDatabase.h"
#include "engine/ProgressStore.h"

#include <chrono>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class SqlitePrefStore final : public ProgressStore {
public:
  using Warn = std::function<void(const std::string&)>;
  static constexpr std::string_view fileName = "roadline.db";

  struct Options {
    JournalLimits journal;
    // How often a store that could not be written tries again, when the cause may pass.
    std::chrono::milliseconds retryEvery{2000};
    // How long commits may find the file held by another copy of the game before that is
    // warned (they are retried every frame meanwhile).
    std::chrono::milliseconds busyWarning{2000};
  };

  // The store in dataDir/roadline.db. Creates the directory (0700) and the file (0600) when
  // missing, and moves a broken file aside and starts fresh. A file that cannot be written is
  // read read-only (see above). When there is no file to read and none can be made, the
  // result is a MemoryPrefStore that keeps values for this run only. Each of these is told
  // through warn.
  static std::unique_ptr<ProgressStore> open(const std::filesystem::path& dataDir, Warn warn,
                                             Options options);
  static std::unique_ptr<ProgressStore> open(const std::filesystem::path& dataDir, Warn warn) {
    return open(dataDir, std::move(warn), Options());
  }

  // Commits what is still queued.
  ~SqlitePrefStore() override;
  SqlitePrefStore(const SqlitePrefStore&) = delete;
  SqlitePrefStore& operator=(const SqlitePrefStore&) = delete;

  int getInt(std::string_view key) const override { return getInt(key, 0); }
  int getInt(std::string_view key, int fallback) const override;
  void setInt(std::string_view key, int value) override;
  std::string getString(std::string_view key) const override;
  void setString(std::string_view key, std::string_view value) override;
  // Writes the values changed since the last commit in one transaction, and nothing when
  // none changed. On failure the values stay queued, the first failure is warned, and the
  // next commit tries again (with a new file when the old one was removed). Where the fold
  // holds the file, the values are kept in the pending snapshot and stay queued.
  void commit() override;
  void checkpoint() override;
  std::vector<std::pair<std::string, PrefValue>> entries() const override;

  // Transactions committed to storage since open.
  std::uint64_t committedTransactions() const noexcept;
  // False while changes are kept in memory only (the file could not be written).
  bool saving() const noexcept { return database_ != nullptr; }
  // True for the whole run when another copy of the game held the directory at open.
  bool heldByAnotherCopy() const noexcept {
    return lock_.outcome() == DataDirectoryLock::Outcome::Taken;
  }
  // Folds of the journal in the background and on the commit path (see PrefDatabase).
  std::uint64_t backgroundFolds() const noexcept;
  std::uint64_t commitFolds() const noexcept;
  // Commits since open that kept a pending snapshot instead of waiting for the file.
  std::uint64_t snapshotsKept() const noexcept { return snapshotsKept_; }
  std::filesystem::path file() const { return dataDir_ / fileName; }

private:
  struct Entry {
    PrefValue value;
    bool queued = false;
  };
  // Lets find() take a string_view, so a read allocates nothing. Deliberately not noexcept:
  // libstdc++ then keeps each key's hash in its node instead of hashing neighbouring keys
  // again while it walks a bucket (a fifth to a half slower per read, measured).
  struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const {
      return std::hash<std::string_view>{}(key);
    }
  };
  using Values = std::unordered_map<std::string, Entry, KeyHash, std::equal_to<>>;

  SqlitePrefStore(std::filesystem::path dataDir, std::unique_ptr<PrefDatabase> database, Warn warn,
                  Options options);
  void queue(Values::value_type& entry);
  bool reconnect(const std::string& why, bool writeAll);
  void failed(const std::string& why);
  // While the file could not be written: tries again when it is time and the cause may pass.
  bool retryWriting();
  // Every value into the pending snapshot; false when it cannot be kept there.
  bool keepPending();
  std::filesystem::path pendingFile() const;

  std::filesystem::path dataDir_;
  // Held for the store's life; released after the last commit in the destructor.
  DataDirectoryLock lock_;
  std::unique_ptr<PrefDatabase> database_;
  Warn warn_;
  Options options_;
  // Read-only: the file could not be written at open; retry_ when that may pass.
  bool readOnly_ = false;
  bool retry_ = false;
  std::chrono::steady_clock::time_point lastTry_;
  // Since when commits have found the file held by another connection, if they do.
  std::optional<std::chrono::steady_clock::time_point> busySince_;
  Values values_;
  // Entries live in nodes of values_, which stay put when the map grows.
  std::vector<Values::value_type*> queue_;
  std::uint64_t earlierTransactions_ = 0;
  bool failing_ = false;
  // Mapped at the first commit that keeps a snapshot.
  std::unique_ptr<PendingProgress> pending_;
  // The pending file holds a snapshot the store's file has not been given yet.
  bool pendingHeld_ = false;
  // The last commit, on the way out, waits for the file.
  bool closing_ = false;
  std::uint64_t snapshotsKept_ = 0;
};

// Where a broken store file goes: file.broken-YYYYMMDD-HHMMSS in local time, with -1, -2 ...
// added when that name (or its -wal) is taken.
std::filesystem::path brokenFileName(const std::filesystem::path& file, std::time_t when);

} // namespace engine
