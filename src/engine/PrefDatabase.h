#pragma once
// The SQLite file behind stored progress: one table of keys with a stored type and value.
// Opening checks that the file is a sound database with such a table; writes go in as one
// transaction through statements prepared once.
//
// A table of a newer shape (more columns, no primary key) is read and written through the
// three columns we know; whatever else the file holds stays as it is.

#include "engine/DataDirectory.h"
#include "engine/JournalFolder.h"
#include "engine/ProgressStore.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// True for the errors of storage that may pass by themselves: a full disk or quota, a file
// size limit, an I/O error, a busy or interrupted call.
bool errnoMayPass(int error);

// When the journal of the store is folded into the file (ReadWrite only).
struct JournalLimits {
  // In the background, by a JournalFolder, once the journal holds this much.
  std::uint64_t foldBytes = 4u << 20;
  // By the commit itself once it holds this much: only a writer that never pauses between
  // commits gets here, as a background fold then never finds the journal at rest.
  std::uint64_t limitBytes = 16u << 20;
};

class PrefDatabase {
public:
  enum class Access {
    // Creates the file (owner-only) when missing, switches it to WAL and creates the table.
    // A file is created whole under another name and then linked into place, so a second
    // copy of the game starting at the same moment finds either no file or a complete one.
    ReadWrite,
    // Changes nothing and creates no database; a missing table reads as an empty store. Works
    // where nothing can be written: a read-only file or directory, a full disk.
    ReadOnly,
  };
  enum class Outcome {
    Ready,
    // ReadOnly only: there is no file.
    Missing,
    // Not a database, damaged, or without the columns we need: nothing of it can be used.
    Broken,
    // The file could not be opened or written (permissions, locks, I/O).
    Unusable,
  };
  struct Opening {
    Outcome outcome = Outcome::Unusable;
    std::unique_ptr<PrefDatabase> database; // set when Ready
    std::string reason;                     // why not, when not Ready
    // Unusable: the cause may pass by itself (a full disk, a lock, an I/O error), so writing
    // is worth trying again; false for permissions and read-only files or file systems.
    bool mayPass = false;
  };
  static Opening open(const std::filesystem::path& file, Access access,
                      const JournalLimits& limits = {});

  struct Contents {
    std::vector<std::pair<std::string, PrefValue>> values;
    // Rows whose value does not match their stored type (or is out of range); they read as
    // missing and stay in the file until the key is written again.
    std::size_t mismatched = 0;
  };
  // Every key once; where a table without a primary key holds a key twice, the later row.
  bool load(Contents& contents, std::string& error);

  struct Change {
    std::string_view key;
    const PrefValue& value;
  };
  // Writes every change in one transaction; on failure nothing of it is written. With held
  // given, a write that finds the journal's fold holding the file for its last step (a
  // moment of syncs, up to milliseconds) writes nothing, sets *held and returns false at once
  // instead of waiting for it.
  bool write(const std::vector<Change>& changes, std::string& error, bool* held = nullptr);
  // The last write failed because another connection held the file (another copy of the game
  // committing): a moment's matter, worth no warning yet.
  bool lastWriteBusy() const noexcept { return lastBusy_; }
  // How long a write waits for another connection; short by default, so a frame never waits
  // long. The last commit on the way out can wait longer.
  void setPatience(int milliseconds);
  // How long an opening waits for another copy of the game opening or creating the file.
  static constexpr int kOpeningPatienceMs = 5000;

  // Folds the committed writes of the WAL into the main file, waiting for no reader.
  bool checkpoint(std::string& error);

  // True when the file at the path is no longer the one this connection writes to (removed,
  // renamed or replaced): writes would go to a file nobody will open again.
  bool fileMoved() const;
  // Transactions this connection has committed, counted by SQLite's commit hook.
  std::uint64_t committedTransactions() const noexcept { return commits_; }
  // Folds of the journal: in the background, and on the commit path past the limit.
  std::uint64_t backgroundFolds() const noexcept { return folder_ ? folder_->folds() : 0; }
  std::uint64_t commitFolds() const noexcept { return commitFolds_; }
  const std::filesystem::path& file() const noexcept { return file_; }

  ~PrefDatabase();
  PrefDatabase(const PrefDatabase&) = delete;
  PrefDatabase& operator=(const PrefDatabase&) = delete;

private:
  struct CloseConnection {
    void operator()(sqlite3* db) const noexcept;
  };
  struct FinalizeStatement {
    void operator()(sqlite3_stmt* statement) const noexcept;
  };
  using Connection = std::unique_ptr<sqlite3, CloseConnection>;
  using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

  PrefDatabase(std::filesystem::path file, Connection db);
  static Opening openReadWrite(const std::filesystem::path& file, const JournalLimits& limits);
  static Opening openReadOnly(const std::filesystem::path& file);
  bool prepareWrites(std::string& error);
  bool run(const Statement& statement, std::string& error);
  bool writeTransaction(const std::vector<Change>& changes, std::string& error, bool* held);
  static int journalGrew(void* self, sqlite3* db, const char* name, int pages);

  std::filesystem::path file_;
  // A copy of the file read where the file itself cannot be: removed after the connection.
  std::optional<TemporaryDataDirectory> snapshot_;
  Connection db_;
  Statement begin_;
  Statement update_;
  Statement insert_;
  Statement commit_;
  Statement rollback_;
  bool hasTable_ = false;
  std::uint64_t commits_ = 0;
  // Journal pages at which to fold in the background, and on the commit path.
  int foldPages_ = 0;
  int limitPages_ = 0;
  bool foldNow_ = false;
  bool lastBusy_ = false;
  std::uint64_t commitFolds_ = 0;
  std::unique_ptr<JournalFolder> folder_; // last: stops before the connection closes
};

} // namespace engine
