#pragma once
// The SQLite file behind stored progress: one table of keys with a stored type and value.
// Opening checks that the file is a sound database of the expected shape; writes go in as
// one transaction through statements prepared once.

#include "engine/ProgressStore.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class PrefDatabase {
public:
  enum class Access {
    // Creates the file (owner-only) when missing, switches it to WAL and creates the table.
    ReadWrite,
    // Changes nothing and creates no database; a missing table reads as an empty store.
    ReadOnly,
  };
  enum class Outcome {
    Ready,
    // ReadOnly only: there is no file.
    Missing,
    // Not a database, damaged, or a table of another shape: nothing of it can be used.
    Broken,
    // The file could not be opened or written (permissions, locks, I/O).
    Unusable,
  };
  struct Opening {
    Outcome outcome = Outcome::Unusable;
    std::unique_ptr<PrefDatabase> database; // set when Ready
    std::string reason;                     // why not, when not Ready
  };
  static Opening open(const std::filesystem::path& file, Access access);

  struct Contents {
    std::vector<std::pair<std::string, PrefValue>> values;
    // Rows whose value does not match their stored type (or is out of range); they read as
    // missing and stay in the file until the key is written again.
    std::size_t mismatched = 0;
  };
  bool load(Contents& contents, std::string& error);

  struct Change {
    std::string_view key;
    const PrefValue& value;
  };
  // Writes every change in one transaction; on failure nothing of it is written.
  bool write(const std::vector<Change>& changes, std::string& error);

  // Folds the committed writes of the WAL into the main file, waiting for no reader. The
  // connection never does this by itself, so no commit pays for it.
  bool checkpoint(std::string& error);

  // True when the file at the path is no longer the one this connection writes to (removed,
  // renamed or replaced): writes would go to a file nobody will open again.
  bool fileMoved() const;
  // Transactions this connection has committed, counted by SQLite's commit hook.
  std::uint64_t committedTransactions() const noexcept { return commits_; }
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
  using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

  PrefDatabase(std::filesystem::path file, std::unique_ptr<sqlite3, CloseConnection> db);
  bool prepareWrites(std::string& error);
  bool run(const Statement& statement, std::string& error);

  std::filesystem::path file_;
  std::unique_ptr<sqlite3, CloseConnection> db_;
  Statement begin_;
  Statement upsert_;
  Statement commit_;
  Statement rollback_;
  bool hasTable_ = false;
  std::uint64_t commits_ = 0;
};

} // namespace engine
