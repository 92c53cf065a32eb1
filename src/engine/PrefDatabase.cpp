#include "engine/PrefDatabase.h"

#include "engine/JournalStyle.h"
#include "engine/RenameNoReplace.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <fstream>
#include <optional>
#include <unordered_map>

namespace engine {

namespace {

constexpr const char* kIntegerType = "integer";
constexpr const char* kStringType = "string";

constexpr const char* kCreateTable = "CREATE TABLE IF NOT EXISTS prefs ("
                                     "key TEXT NOT NULL PRIMARY KEY, "
                                     "type TEXT NOT NULL, "
                                     "value NOT NULL) WITHOUT ROWID";

// Opening may wait this long for another copy of the game that is opening or creating the
// same file; afterwards a commit waits no longer than a frame can spare.
constexpr int kOpeningBusyMs = PrefDatabase::kOpeningPatienceMs;
constexpr int kCommitBusyMs = 50;

struct Failure {
  PrefDatabase::Outcome outcome = PrefDatabase::Outcome::Unusable;
  std::string reason;
  bool mayPass = false;
};

} // namespace

bool errnoMayPass(int error) {
  switch (error) {
  case ENOSPC:
  case EDQUOT:
  case EFBIG:
  case EIO:
  case EAGAIN:
  case EBUSY:
  case EINTR:
  case ENOMEM:
    return true;
  default:
    return false;
  }
}

namespace {

Failure failureOf(sqlite3* db, int rc, std::string reason) {
  const int primary = rc & 0xff;
  if (primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT)
    return {PrefDatabase::Outcome::Broken, std::move(reason), false};
  bool mayPass = false;
  switch (primary) {
  case SQLITE_FULL:
  case SQLITE_BUSY:
  case SQLITE_LOCKED:
  case SQLITE_NOMEM:
    mayPass = true;
    break;
  case SQLITE_IOERR:
  case SQLITE_CANTOPEN:
    mayPass = errnoMayPass(db ? sqlite3_system_errno(db) : 0);
    break;
  default:
    break;
  }
  return {PrefDatabase::Outcome::Unusable, std::move(reason), mayPass};
}

std::string text(sqlite3_stmt* statement, int column) {
  const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  if (!bytes) return {};
  return std::string(bytes, static_cast<std::size_t>(sqlite3_column_bytes(statement, column)));
}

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
  Failure failure() const { return failureOf(db_, rc_, sqlite3_errmsg(db_)); }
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

// "ok" from quick_check, then the table's columns: key, type and value must be there; more
// columns (a newer version of the game) are left to whoever wrote them. Nothing here writes
// to the file, so a file found broken is moved aside exactly as it was.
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
  std::string names;
  int known = 0;
  while (columns.next()) {
    const std::string name = text(columns.get(), 1);
    known += name == "key" || name == "type" || name == "value";
    names += (names.empty() ? "" : ", ") + name;
  }
  if (columns.failed()) return columns.failure();
  hasTable = !names.empty();
  if (hasTable && known != 3)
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

std::filesystem::path withSuffix(const std::filesystem::path& file, std::string_view suffix) {
  std::filesystem::path result = file;
  result += suffix;
  return result;
}

bool nonEmpty(const std::filesystem::path& file) {
  std::error_code error;
  const auto size = std::filesystem::file_size(file, error);
  return !error && size > 0;
}

// "file:" and the path, with the characters a URI gives meaning to escaped.
std::string fileUri(const std::filesystem::path& file, std::string_view query) {
  std::string uri = "file:";
  for (unsigned char c : file.string()) {
    if (c == '%' || c == '?' || c == '#' || c < 0x21 || c >= 0x7f) {
      static constexpr char kHex[] = "0123456789ABCDEF";
      uri += '%';
      uri += kHex[c >> 4];
      uri += kHex[c & 15];
    } else {
      uri += static_cast<char>(c);
    }
  }
  uri += '?';
  uri += query;
  return uri;
}

int countCommit(void* counter) {
  ++*static_cast<std::uint64_t*>(counter);
  return 0; // 0 lets the commit go ahead
}

struct Connected {
  sqlite3* db = nullptr;
  std::optional<Failure> failure;
};

Connected connect(const std::string& name, int flags) {
  Connected c;
  const int rc = sqlite3_open_v2(name.c_str(), &c.db, flags, nullptr);
  if (rc != SQLITE_OK)
    c.failure = failureOf(c.db, rc, c.db ? sqlite3_errmsg(c.db) : sqlite3_errstr(rc));
  else
    sqlite3_extended_result_codes(c.db, 1);
  return c;
}

// A new store file made whole beside the real one and then linked into place, so the real
// name only ever names a complete store. False with the reason when it cannot be made;
// another process winning the race is no failure.
bool createWhole(const std::filesystem::path& file, Failure& failure) {
  std::string temporary = withSuffix(file, ".new-XXXXXX").string();
  const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) {
    const int error = errno;
    failure = {PrefDatabase::Outcome::Unusable,
               std::string("cannot create it: ") + std::strerror(error), errnoMayPass(error)};
    return false;
  }
  ::fchmod(fd, 0600);
  ::close(fd);
  std::optional<Failure> made;
  {
    Connected c = connect(temporary, SQLITE_OPEN_READWRITE);
    made = c.failure;
    if (!made) made = execute(c.db, kJournalStyle.modePragma);
    if (!made) made = execute(c.db, kCreateTable);
    // Closing folds the table into the file and leaves no journal behind.
    sqlite3_close_v2(c.db);
  }
  bool placed = false;
  if (!made) {
    if (::link(temporary.c_str(), file.c_str()) == 0 || errno == EEXIST) {
      placed = true;
    } else if (renameNoReplace(temporary.c_str(), file.c_str()) == 0 || errno == EEXIST) {
      placed = true; // a file system without hard links
    } else {
      // Neither: an empty file made in place, which the opening fills in, waiting for any
      // other copy of the game that is doing the same.
      const int in = ::open(file.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
      const int error = errno;
      if (in >= 0) {
        ::fchmod(in, 0600);
        ::close(in);
      }
      placed = in >= 0 || error == EEXIST;
      if (!placed)
        made =
            Failure{PrefDatabase::Outcome::Unusable,
                    std::string("cannot create it: ") + std::strerror(error), errnoMayPass(error)};
    }
  }
  for (const char* suffix : {"", "-wal", "-shm"})
    ::unlink(withSuffix(temporary, suffix).c_str());
  if (!placed) failure = *made;
  return placed;
}

} // namespace

void PrefDatabase::CloseConnection::operator()(sqlite3* db) const noexcept {
  sqlite3_close_v2(db);
}

void PrefDatabase::FinalizeStatement::operator()(sqlite3_stmt* statement) const noexcept {
  sqlite3_finalize(statement);
}

PrefDatabase::PrefDatabase(std::filesystem::path file, Connection db)
    : file_(std::move(file)), db_(std::move(db)) {}

PrefDatabase::~PrefDatabase() {
  // Statements go before the connection; the folder (declared last) is already gone.
  begin_.reset();
  update_.reset();
  insert_.reset();
  commit_.reset();
  rollback_.reset();
  folder_.reset();
}

PrefDatabase::Opening PrefDatabase::open(const std::filesystem::path& file, Access access,
                                         const JournalLimits& limits) {
  return access == Access::ReadWrite ? openReadWrite(file, limits) : openReadOnly(file);
}

PrefDatabase::Opening PrefDatabase::openReadWrite(const std::filesystem::path& file,
                                                  const JournalLimits& limits) {
  Opening opening;
  const auto fail = [&opening](Failure failure) {
    opening.outcome = failure.outcome;
    opening.reason = std::move(failure.reason);
    opening.mayPass = failure.mayPass;
    opening.database.reset();
    return std::move(opening);
  };
  std::error_code error;
  if (!std::filesystem::exists(file, error)) {
    Failure failure;
    if (!createWhole(file, failure)) return fail(std::move(failure));
  }
  if (!startsLikeADatabase(file)) return fail({Outcome::Broken, "it is not a database"});

  Connected c = connect(file.string(), SQLITE_OPEN_READWRITE);
  Connection db(c.db);
  if (c.failure) return fail(*c.failure);
  sqlite3_busy_timeout(db.get(), kOpeningBusyMs);

  // Closing would otherwise fold the WAL into a file that is about to be moved aside.
  sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  bool hasTable = false;
  auto failure = checkSound(db.get(), hasTable);
  if (!failure && sqlite3_db_readonly(db.get(), "main") == 1)
    failure = Failure{Outcome::Unusable, "the file is read-only"};
  if (!failure) failure = execute(db.get(), kJournalStyle.modePragma);
  // In WAL mode NORMAL loses nothing committed when the app dies; only a power cut can take
  // the last commits.
  if (!failure) failure = execute(db.get(), "PRAGMA synchronous=NORMAL");
  // The journal is folded off the commit path (JournalFolder), never by a commit itself.
  if (!failure) failure = execute(db.get(), "PRAGMA wal_autocheckpoint=0");
  // A journal started again after a fold is cut back to this size.
  const std::string sizeLimit = "PRAGMA journal_size_limit=" + std::to_string(limits.foldBytes);
  if (!failure) failure = execute(db.get(), sizeLimit.c_str());
  if (!failure && !hasTable) failure = execute(db.get(), kCreateTable);
  if (failure) return fail(std::move(*failure));

  sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  sqlite3_busy_timeout(db.get(), kCommitBusyMs);
  std::unique_ptr<PrefDatabase> database(new PrefDatabase(file, std::move(db)));
  database->hasTable_ = true;
  if (!database->prepareWrites(opening.reason)) return fail({Outcome::Unusable, opening.reason});
  {
    Query pageSize(database->db_.get(), "PRAGMA page_size");
    const std::uint64_t page =
        pageSize.next() ? static_cast<std::uint64_t>(sqlite3_column_int(pageSize.get(), 0)) : 0;
    const auto pages = [page](std::uint64_t bytes) {
      return static_cast<int>(
          std::min<std::uint64_t>(bytes / std::max<std::uint64_t>(page, 512), INT_MAX));
    };
    database->foldPages_ = std::max(1, pages(limits.foldBytes));
    database->limitPages_ = std::max(database->foldPages_, pages(limits.limitBytes));
  }
  std::string folderError;
  if (kJournalStyle.writeAhead) database->folder_ = JournalFolder::start(file, folderError);
  // Without a folder, the commit path folds at the first size instead.
  if (!database->folder_) database->limitPages_ = database->foldPages_;
  sqlite3_wal_hook(database->db_.get(), journalGrew, database.get());
  sqlite3_commit_hook(database->db_.get(), countCommit, &database->commits_);
  opening.outcome = Outcome::Ready;
  opening.database = std::move(database);
  return opening;
}

PrefDatabase::Opening PrefDatabase::openReadOnly(const std::filesystem::path& file) {
  Opening opening;
  std::error_code error;
  if (!std::filesystem::exists(file, error)) {
    opening.outcome = error ? Outcome::Unusable : Outcome::Missing;
    opening.reason = error ? error.message() : "there is no such file";
    return opening;
  }
  if (!startsLikeADatabase(file)) {
    opening.outcome = Outcome::Broken;
    opening.reason = "it is not a database";
    return opening;
  }
  // Reading a WAL file needs its shared-memory index, which SQLite keeps in a -shm file that
  // a read-only directory may not let it make. The ways below go from the plain one to those
  // that need nothing written beside the file; each is tried when the one before fails.
  const bool journal = nonEmpty(withSuffix(file, "-wal"));
  std::optional<TemporaryDataDirectory> snapshot;
  const auto attempt = [&](int way) -> Connected {
    switch (way) {
    case 0:
      return connect(file.string(), SQLITE_OPEN_READONLY);
    case 1:
      // Nothing waits in a journal, so the file alone is the whole store.
      if (journal) return {};
      return connect(fileUri(file, "immutable=1"), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
    case 2: {
      // The index in memory instead of a -shm file (a full disk); the connection holds the
      // file for the moment it reads it and folds nothing on close.
      Connected c = connect(file.string(), SQLITE_OPEN_READWRITE);
      if (!c.failure) {
        sqlite3_db_config(c.db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        c.failure = execute(c.db, "PRAGMA locking_mode=EXCLUSIVE");
      }
      return c;
    }
    default: {
      // A copy of the file and its journal in a private directory, read there.
      try {
        snapshot.emplace();
      } catch (const std::exception&) {
        return {};
      }
      const auto copy = snapshot->path() / file.filename();
      std::error_code copyError;
      std::filesystem::copy_file(file, copy, copyError);
      if (!copyError && journal)
        std::filesystem::copy_file(withSuffix(file, "-wal"), withSuffix(copy, "-wal"), copyError);
      if (copyError) return {};
      return connect(copy.string(), SQLITE_OPEN_READWRITE);
    }
    }
  };
  std::optional<Failure> first;
  for (int way = 0; way < 4; ++way) {
    Connected c = attempt(way);
    Connection db(c.db);
    if (!db && !c.failure) continue; // this way does not apply
    bool hasTable = false;
    std::optional<Failure> failure = c.failure;
    if (!failure) {
      sqlite3_busy_timeout(db.get(), kOpeningBusyMs);
      failure = checkSound(db.get(), hasTable);
    }
    if (!failure) {
      std::unique_ptr<PrefDatabase> database(new PrefDatabase(file, std::move(db)));
      database->hasTable_ = hasTable;
      if (way == 3) database->snapshot_ = std::move(snapshot);
      opening.outcome = Outcome::Ready;
      opening.database = std::move(database);
      return opening;
    }
    if (!first) first = failure;
    // A broken file is broken whichever way it is read.
    if (failure->outcome == Outcome::Broken) break;
  }
  opening.outcome = first->outcome;
  opening.reason = std::move(first->reason);
  opening.mayPass = first->mayPass;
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
  // An update, then an insert for a key not there yet: this works on any table with our
  // three columns, with or without a primary key, and leaves other columns as they are.
  return prepare(begin_, "BEGIN IMMEDIATE") &&
         prepare(update_, "UPDATE prefs SET type = ?2, value = ?3 WHERE key = ?1") &&
         prepare(insert_, "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3)") &&
         prepare(commit_, "COMMIT") && prepare(rollback_, "ROLLBACK");
}

bool PrefDatabase::load(Contents& contents, std::string& error) {
  contents = {};
  if (!hasTable_) return true;
  // Rows in the order they were written, where the table keeps one (without a primary key a
  // key may be there twice, and the later row is the newer).
  std::optional<Query> rows;
  rows.emplace(db_.get(), "SELECT key, type, value FROM prefs ORDER BY rowid");
  if (rows->failed()) rows.emplace(db_.get(), "SELECT key, type, value FROM prefs");
  std::unordered_map<std::string, std::size_t> seen;
  while (rows->next()) {
    sqlite3_stmt* row = rows->get();
    std::string key = text(row, 0);
    const std::string type = text(row, 1);
    const int storage = sqlite3_column_type(row, 2);
    std::optional<PrefValue> value;
    if (type == kIntegerType && storage == SQLITE_INTEGER) {
      const sqlite3_int64 number = sqlite3_column_int64(row, 2);
      if (number >= INT_MIN && number <= INT_MAX) value = static_cast<int>(number);
    } else if (type == kStringType && storage == SQLITE_TEXT) {
      value = text(row, 2);
    }
    if (!value) {
      ++contents.mismatched;
      continue;
    }
    if (auto it = seen.find(key); it != seen.end()) {
      contents.values[it->second].second = std::move(*value);
      continue;
    }
    seen.emplace(key, contents.values.size());
    contents.values.emplace_back(std::move(key), std::move(*value));
  }
  if (rows->failed()) {
    error = rows->failure().reason;
    return false;
  }
  return true;
}

void PrefDatabase::setPatience(int milliseconds) {
  sqlite3_busy_timeout(db_.get(), milliseconds);
}

bool PrefDatabase::run(const Statement& statement, std::string& error) {
  const int rc = sqlite3_step(statement.get());
  if (rc != SQLITE_DONE && rc != SQLITE_ROW) {
    error = sqlite3_errmsg(db_.get());
    lastBusy_ = (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED;
  }
  sqlite3_reset(statement.get());
  return rc == SQLITE_DONE || rc == SQLITE_ROW;
}

int PrefDatabase::journalGrew(void* self, sqlite3*, const char*, int pages) {
  auto& database = *static_cast<PrefDatabase*>(self);
  if (pages >= database.limitPages_)
    database.foldNow_ = true;
  else if (pages >= database.foldPages_ && database.folder_)
    database.folder_->request();
  return SQLITE_OK;
}

bool PrefDatabase::checkpoint(std::string& error) {
  if (!update_) return true;
  const int rc =
      sqlite3_wal_checkpoint_v2(db_.get(), nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
  if (rc == SQLITE_OK || rc == SQLITE_BUSY) return true;
  error = sqlite3_errmsg(db_.get());
  return false;
}

bool PrefDatabase::writeTransaction(const std::vector<Change>& changes, std::string& error,
                                    bool* held) {
  // The folder leaves the file alone meanwhile; it never makes this wait in SQLite's sleeps.
  JournalFolder::Commit turn(folder_.get(), held == nullptr);
  if (turn.held()) {
    *held = true;
    error = "the journal's fold holds the file";
    return false;
  }
  if (!run(begin_, error)) return false;
  bool ok = true;
  for (const Change& change : changes) {
    // A null pointer would bind NULL, not an empty key.
    const char* key = change.key.data() ? change.key.data() : "";
    for (sqlite3_stmt* statement : {update_.get(), insert_.get()}) {
      sqlite3_bind_text(statement, 1, key, static_cast<int>(change.key.size()), SQLITE_STATIC);
      if (const int* number = std::get_if<int>(&change.value)) {
        sqlite3_bind_text(statement, 2, kIntegerType, -1, SQLITE_STATIC);
        sqlite3_bind_int(statement, 3, *number);
      } else {
        const std::string& string = std::get<std::string>(change.value);
        sqlite3_bind_text(statement, 2, kStringType, -1, SQLITE_STATIC);
        sqlite3_bind_text(statement, 3, string.c_str(), static_cast<int>(string.size()),
                          SQLITE_STATIC);
      }
    }
    ok = run(update_, error);
    if (ok && sqlite3_changes(db_.get()) == 0) ok = run(insert_, error);
    sqlite3_clear_bindings(update_.get());
    sqlite3_clear_bindings(insert_.get());
    if (!ok) break;
  }
  if (ok) ok = run(commit_, error);
  if (!ok && !sqlite3_get_autocommit(db_.get())) {
    const bool busy = lastBusy_;
    std::string ignored;
    run(rollback_, ignored);
    lastBusy_ = busy;
  }
  return ok;
}

bool PrefDatabase::write(const std::vector<Change>& changes, std::string& error, bool* held) {
  if (held) *held = false;
  if (!update_) {
    error = "the store was opened read-only";
    return false;
  }
  lastBusy_ = false;
  if (!writeTransaction(changes, error, held)) return false;
  if (foldNow_) {
    // The journal reached its limit with no pause for the background fold: fold it here, so
    // that it never grows without bound.
    foldNow_ = false;
    ++commitFolds_;
    std::string ignored;
    // After a fold of the folder under way, which would make this one give up.
    if (folder_)
      folder_->whileIdle([&] { checkpoint(ignored); });
    else
      checkpoint(ignored);
  }
  return true;
}

bool PrefDatabase::fileMoved() const {
  if (snapshot_) return false;
  int moved = 0;
  if (sqlite3_file_control(db_.get(), "main", SQLITE_FCNTL_HAS_MOVED, &moved) != SQLITE_OK)
    return false;
  return moved != 0;
}

} // namespace engine
