#include "engine/PrefDatabase.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <fstream>
#include <optional>

namespace engine {

namespace {

constexpr const char* kIntegerType = "integer";
constexpr const char* kStringType = "string";

// Names, declared types, NOT NULL and primary-key flags of the table we create.
constexpr const char* kCreateTable = "CREATE TABLE IF NOT EXISTS prefs ("
                                     "key TEXT NOT NULL PRIMARY KEY, "
                                     "type TEXT NOT NULL, "
                                     "value NOT NULL) WITHOUT ROWID";
constexpr const char* kExpectedShape = "key TEXT notnull pk, type TEXT notnull, value notnull";

PrefDatabase::Outcome outcomeOf(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT ? PrefDatabase::Outcome::Broken
                                                               : PrefDatabase::Outcome::Unusable;
}

std::string text(sqlite3_stmt* statement, int column) {
  const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  if (!bytes) return {};
  return std::string(bytes, static_cast<std::size_t>(sqlite3_column_bytes(statement, column)));
}

struct Failure {
  PrefDatabase::Outcome outcome;
  std::string reason;
};

class Query {
public:
  Query(sqlite3* db, const char* sql) : db_(db) {
    rc_ = sqlite3_prepare_v2(db, sql, -1, &statement_, nullptr);
  }
  ~Query() { sqlite3_finalize(statement_); }
  Query(const Query&) = delete;
  Query& operator=(const Query&) = delete;

  // Next row; false at the end or on an error (see failed()).
  bool next() {
    if (rc_ != SQLITE_OK && rc_ != SQLITE_ROW) return false;
    rc_ = sqlite3_step(statement_);
    if (rc_ == SQLITE_ROW) return true;
    if (rc_ == SQLITE_DONE) rc_ = SQLITE_OK;
    return false;
  }
  bool failed() const { return rc_ != SQLITE_OK && rc_ != SQLITE_ROW; }
  Failure failure() const { return {outcomeOf(rc_), sqlite3_errmsg(db_)}; }
  sqlite3_stmt* get() const { return statement_; }

private:
  sqlite3* db_;
  sqlite3_stmt* statement_ = nullptr;
  int rc_ = SQLITE_OK;
};

// Runs a statement to its end; the failure, if any.
std::optional<Failure> execute(sqlite3* db, const char* sql) {
  Query query(db, sql);
  while (query.next()) {
  }
  if (query.failed()) return query.failure();
  return std::nullopt;
}

// "ok" from quick_check, then the table's shape. Nothing here writes to the file, so a file
// found broken is moved aside exactly as it was.
std::optional<Failure> checkSound(sqlite3* db, bool& hasTable) {
  {
    Query check(db, "PRAGMA quick_check");
    if (!check.next()) {
      if (check.failed()) return check.failure();
      return Failure{PrefDatabase::Outcome::Broken, "quick_check gave no answer"};
    }
    std::string verdict = text(check.get(), 0);
    // The first few findings are enough to say what is wrong.
    for (int findings = 1; findings < 4 && verdict != "ok" && check.next(); ++findings)
      verdict += "; " + text(check.get(), 0);
    if (verdict != "ok")
      return Failure{PrefDatabase::Outcome::Broken, "quick_check reports: " + verdict};
  }
  Query columns(db, "PRAGMA table_info(prefs)");
  std::string shape;
  std::string names;
  while (columns.next()) {
    const std::string name = text(columns.get(), 1);
    const std::string type = text(columns.get(), 2);
    if (!shape.empty()) {
      shape += ", ";
      names += ", ";
    }
    shape += name;
    if (!type.empty()) shape += " " + type;
    if (sqlite3_column_int(columns.get(), 3)) shape += " notnull";
    if (sqlite3_column_int(columns.get(), 5)) shape += " pk";
    names += name;
  }
  if (columns.failed()) return columns.failure();
  hasTable = !shape.empty();
  if (hasTable && shape != kExpectedShape)
    return Failure{PrefDatabase::Outcome::Broken,
                   "its prefs table has the columns (" + names + "), not (key, type, value)"};
  return std::nullopt;
}

// SQLite treats a short file as an empty database and may delete a -wal beside a file it
// cannot read, so a file that does not start as a database is judged before SQLite sees it.
bool startsLikeADatabase(const std::filesystem::path& file) {
  static constexpr char kMagic[] = "SQLite format 3"; // 16 bytes with the terminating NUL
  char header[sizeof kMagic] = {};
  std::ifstream in(file, std::ios::binary);
  if (!in) return true; // let SQLite give the reason
  in.read(header, sizeof header);
  if (in.gcount() == 0) return true; // an empty file is an empty database
  return in.gcount() == sizeof header && std::memcmp(header, kMagic, sizeof header) == 0;
}

int countCommit(void* counter) {
  ++*static_cast<std::uint64_t*>(counter);
  return 0; // 0 lets the commit go ahead
}

} // namespace

void PrefDatabase::CloseConnection::operator()(sqlite3* db) const noexcept {
  sqlite3_close_v2(db);
}

void PrefDatabase::FinalizeStatement::operator()(sqlite3_stmt* statement) const noexcept {
  sqlite3_finalize(statement);
}

PrefDatabase::PrefDatabase(std::filesystem::path file, std::unique_ptr<sqlite3, CloseConnection> db)
    : file_(std::move(file)), db_(std::move(db)) {}

PrefDatabase::~PrefDatabase() = default;

PrefDatabase::Opening PrefDatabase::open(const std::filesystem::path& file, Access access) {
  Opening opening;
  const bool writable = access == Access::ReadWrite;
  if (writable) {
    // SQLite would create the file world-readable; the WAL and shared-memory files it makes
    // later take this file's permissions.
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) {
      ::fchmod(fd, 0600);
      ::close(fd);
    } else if (errno != EEXIST) {
      opening.reason = std::string("cannot create it: ") + std::strerror(errno);
      return opening;
    }
  } else {
    std::error_code error;
    if (!std::filesystem::exists(file, error)) {
      opening.outcome = error ? Outcome::Unusable : Outcome::Missing;
      opening.reason = error ? error.message() : "there is no such file";
      return opening;
    }
  }

  if (!startsLikeADatabase(file)) {
    opening.outcome = Outcome::Broken;
    opening.reason = "it is not a database";
    return opening;
  }

  sqlite3* raw = nullptr;
  const int flags = writable ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY;
  const int rc = sqlite3_open_v2(file.c_str(), &raw, flags, nullptr);
  std::unique_ptr<sqlite3, CloseConnection> db(raw);
  if (rc != SQLITE_OK) {
    opening.outcome = outcomeOf(rc);
    opening.reason = raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc);
    return opening;
  }
  sqlite3_extended_result_codes(db.get(), 1);
  // Another copy of the game (or --dump-prefs) may hold a lock for a moment.
  sqlite3_busy_timeout(db.get(), 50);

  // Closing would otherwise fold the WAL into a file that is about to be moved aside.
  sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  bool hasTable = false;
  auto failure = checkSound(db.get(), hasTable);
  if (!failure && writable) {
    if (sqlite3_db_readonly(db.get(), "main") == 1)
      failure = Failure{Outcome::Unusable, "the file is read-only"};
  }
  if (!failure && writable) failure = execute(db.get(), "PRAGMA journal_mode=WAL");
  // In WAL mode NORMAL loses nothing committed when the app dies; only a power cut can take
  // the last commits.
  if (!failure && writable) failure = execute(db.get(), "PRAGMA synchronous=NORMAL");
  // Checkpoints sync the file and take milliseconds: they happen on scene loads and on the
  // way out (checkpoint()), never inside a frame's commit.
  if (!failure && writable) failure = execute(db.get(), "PRAGMA wal_autocheckpoint=0");
  if (!failure && writable) failure = execute(db.get(), kCreateTable);
  if (failure) {
    opening.outcome = failure->outcome;
    opening.reason = std::move(failure->reason);
    return opening;
  }

  sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  std::unique_ptr<PrefDatabase> database(new PrefDatabase(file, std::move(db)));
  database->hasTable_ = hasTable || writable;
  if (writable && !database->prepareWrites(opening.reason)) {
    opening.outcome = Outcome::Unusable;
    return opening;
  }
  sqlite3_commit_hook(database->db_.get(), countCommit, &database->commits_);
  opening.outcome = Outcome::Ready;
  opening.database = std::move(database);
  return opening;
}

bool PrefDatabase::prepareWrites(std::string& error) {
  const auto prepare = [&](Statement& statement, const char* sql) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v3(db_.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr) !=
        SQLITE_OK) {
      error = sqlite3_errmsg(db_.get());
      return false;
    }
    statement.reset(raw);
    return true;
  };
  // IMMEDIATE takes the write lock up front, so a busy file fails at the start, not midway.
  return prepare(begin_, "BEGIN IMMEDIATE") &&
         prepare(upsert_, "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) "
                          "ON CONFLICT (key) DO UPDATE SET type = excluded.type, "
                          "value = excluded.value") &&
         prepare(commit_, "COMMIT") && prepare(rollback_, "ROLLBACK");
}

bool PrefDatabase::load(Contents& contents, std::string& error) {
  contents = {};
  if (!hasTable_) return true;
  Query rows(db_.get(), "SELECT key, type, value FROM prefs");
  while (rows.next()) {
    sqlite3_stmt* row = rows.get();
    std::string key = text(row, 0);
    const std::string type = text(row, 1);
    const int storage = sqlite3_column_type(row, 2);
    if (type == kIntegerType && storage == SQLITE_INTEGER) {
      const sqlite3_int64 value = sqlite3_column_int64(row, 2);
      if (value >= INT_MIN && value <= INT_MAX) {
        contents.values.emplace_back(std::move(key), static_cast<int>(value));
        continue;
      }
    } else if (type == kStringType && storage == SQLITE_TEXT) {
      contents.values.emplace_back(std::move(key), text(row, 2));
      continue;
    }
    ++contents.mismatched;
  }
  if (rows.failed()) {
    error = rows.failure().reason;
    return false;
  }
  return true;
}

bool PrefDatabase::run(const Statement& statement, std::string& error) {
  const int rc = sqlite3_step(statement.get());
  if (rc != SQLITE_DONE && rc != SQLITE_ROW) error = sqlite3_errmsg(db_.get());
  sqlite3_reset(statement.get());
  return rc == SQLITE_DONE || rc == SQLITE_ROW;
}

bool PrefDatabase::checkpoint(std::string& error) {
  if (!upsert_) return true;
  const int rc =
      sqlite3_wal_checkpoint_v2(db_.get(), nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
  if (rc == SQLITE_OK || rc == SQLITE_BUSY) return true;
  error = sqlite3_errmsg(db_.get());
  return false;
}

bool PrefDatabase::write(const std::vector<Change>& changes, std::string& error) {
  if (!upsert_) {
    error = "the store was opened read-only";
    return false;
  }
  if (!run(begin_, error)) return false;
  bool ok = true;
  sqlite3_stmt* upsert = upsert_.get();
  for (const Change& change : changes) {
    // A null pointer would bind NULL, not an empty key.
    const char* key = change.key.data() ? change.key.data() : "";
    sqlite3_bind_text(upsert, 1, key, static_cast<int>(change.key.size()), SQLITE_STATIC);
    if (const int* number = std::get_if<int>(&change.value)) {
      sqlite3_bind_text(upsert, 2, kIntegerType, -1, SQLITE_STATIC);
      sqlite3_bind_int(upsert, 3, *number);
    } else {
      const std::string& string = std::get<std::string>(change.value);
      sqlite3_bind_text(upsert, 2, kStringType, -1, SQLITE_STATIC);
      sqlite3_bind_text(upsert, 3, string.c_str(), static_cast<int>(string.size()), SQLITE_STATIC);
    }
    ok = run(upsert_, error);
    sqlite3_clear_bindings(upsert);
    if (!ok) break;
  }
  if (ok) ok = run(commit_, error);
  if (!ok && !sqlite3_get_autocommit(db_.get())) {
    std::string ignored;
    run(rollback_, ignored);
  }
  return ok;
}

bool PrefDatabase::fileMoved() const {
  int moved = 0;
  if (sqlite3_file_control(db_.get(), "main", SQLITE_FCNTL_HAS_MOVED, &moved) != SQLITE_OK)
    return false;
  return moved != 0;
}

} // namespace engine
