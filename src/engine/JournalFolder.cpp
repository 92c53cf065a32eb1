#include "engine/JournalFolder.h"

#include <sqlite3.h>

#include <string>

namespace engine {

namespace {
// The most journal pages the last step of a fold copies while it holds off commits (a few
// frames' worth: short beside that step's syncs); a fold that left more behind folds again
// first.
constexpr int kSettlePages = 64;
constexpr int kRefolds = 8;
} // namespace

std::unique_ptr<JournalFolder> JournalFolder::start(const std::filesystem::path& file,
                                                    std::string& error) {
  sqlite3* db = nullptr;
  const int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
  if (rc != SQLITE_OK) {
    error = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    sqlite3_close_v2(db);
    return nullptr;
  }
  // The store's own connection folds what is left when it closes last.
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  return std::unique_ptr<JournalFolder>(new JournalFolder(db));
}

JournalFolder::JournalFolder(sqlite3* db) : db_(db), thread_([this] { run(); }) {}

JournalFolder::~JournalFolder() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  thread_.join();
  sqlite3_close_v2(db_);
}

void JournalFolder::request() {
  {
    std::lock_guard lock(mutex_);
    wanted_ = true;
  }
  wake_.notify_all();
}

namespace {
// The first commit to a journal that starts again writes a new header and syncs it. Done
// here, by a write that changes nothing (the file's user version set to itself), that sync
// is off the game's commits too. A busy file skips it: the game's next commit does it then.
bool startJournalAgain(sqlite3* db) {
  if (sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) return false;
  sqlite3_stmt* read = nullptr;
  int version = 0;
  if (sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &read, nullptr) == SQLITE_OK &&
      sqlite3_step(read) == SQLITE_ROW)
    version = sqlite3_column_int(read, 0);
  sqlite3_finalize(read);
  const std::string same = "PRAGMA user_version = " + std::to_string(version);
  if (sqlite3_exec(db, same.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK &&
      sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK)
    return true;
  sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
  return false;
}
} // namespace

void JournalFolder::whileIdle(const std::function<void()>& work) {
  std::unique_lock lock(mutex_);
  wake_.wait(lock, [this] { return !folding_; });
  work();
}

JournalFolder::Commit::Commit(JournalFolder* folder, bool wait) : folder_(folder) {
  if (!folder_) return;
  std::unique_lock lock(folder_->mutex_);
  if (!wait && folder_->settling_) {
    folder_ = nullptr;
    held_ = true;
    return;
  }
  folder_->wake_.wait(lock, [folder] { return !folder->settling_; });
  folder_->committing_ = true;
}

JournalFolder::Commit::~Commit() {
  if (!folder_) return;
  {
    std::lock_guard lock(folder_->mutex_);
    folder_->committing_ = false;
  }
  folder_->wake_.notify_all();
}

void JournalFolder::settle() {
  {
    std::unique_lock lock(mutex_);
    wake_.wait(lock, [this] { return !committing_; });
    settling_ = true;
  }
  int logged = 0, copied = 0;
  const int rc =
      sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logged, &copied);
  // Everything copied and no commit since: the journal can start again from its beginning.
  if (rc == SQLITE_OK && logged > 0 && copied == logged && startJournalAgain(db_))
    restarts_.fetch_add(1, std::memory_order_relaxed);
  {
    std::lock_guard lock(mutex_);
    settling_ = false;
  }
  wake_.notify_all();
}

void JournalFolder::run() {
  // A connection knows the file is in WAL mode once it has read it; until then a checkpoint
  // does nothing.
  sqlite3_exec(db_, "PRAGMA schema_version", nullptr, nullptr, nullptr);
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return wanted_ || stopping_; });
    if (stopping_) return;
    wanted_ = false;
    folding_ = true;
    lock.unlock();
    // Passive: copies what the journal holds up to now and waits for no one; commits go on
    // meanwhile, so a game that commits in every frame leaves a few frames behind it.
    int logged = 0, copied = 0;
    const int rc =
        sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logged, &copied);
    // A few times in a row at most: a reader of another copy of the game may hold the rest.
    const bool more = rc == SQLITE_OK && logged - copied > kSettlePages && refolds_ < kRefolds;
    refolds_ = more ? refolds_ + 1 : 0;
    if (rc == SQLITE_OK && logged > 0 && logged - copied <= kSettlePages) settle();
    folds_.fetch_add(1, std::memory_order_relaxed);
    lock.lock();
    folding_ = false;
    if (more) wanted_ = true;
    wake_.notify_all();
  }
}

} // namespace engine
