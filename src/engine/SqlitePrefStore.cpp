#include "engine/SqlitePrefStore.h"

#include "engine/DataDirectory.h"
#include "engine/DataDirectoryLock.h"
#include "engine/JournalStyle.h"
#include "engine/MemoryPrefStore.h"

#include <algorithm>
#include <array>

namespace engine {

namespace {

using Warn = SqlitePrefStore::Warn;

// SQLite's companions of a database file; they belong with it wherever it goes.
constexpr std::array<const char*, 2> kCompanions{"-wal", "-shm"};

// Appends to the file name itself, without the separator that operator/ would add: "roadline.db"
// and "-wal" give "roadline.db-wal".
std::filesystem::path withSuffix(const std::filesystem::path& file, std::string_view suffix) {
  std::filesystem::path result = file;
  result += suffix;
  return result;
}

// Asks about the link and not its target, so a dangling symlink counts as taken. A path whose
// status cannot be read counts as free.
bool taken(const std::filesystem::path& path) {
  std::error_code ignored;
  return std::filesystem::exists(std::filesystem::symlink_status(path, ignored));
}

// Moves the file and its WAL aside together: a WAL left behind would be replayed into the
// fresh file.
bool moveAside(const std::filesystem::path& file, const std::filesystem::path& aside,
               std::error_code& error) {
  std::filesystem::rename(file, aside, error);
  if (error) return false;
  for (const char* suffix : kCompanions) {
    const auto companion = withSuffix(file, suffix);
    // SQLite does not always leave both companions behind, so a missing one is no failure.
    if (!taken(companion)) continue;
    std::filesystem::rename(companion, withSuffix(aside, suffix), error);
    if (error) return false;
  }
  return true;
}

struct Connection {
  std::unique_ptr<PrefDatabase> database;
  std::string failure; // why there is none
  bool mayPass = false;
  // The file is new (there was none, or a broken one was moved aside): it holds nothing yet.
  bool fresh = false;
};

// Opens dataDir/roadline.db for writing, creating what is missing and moving a broken file
// aside (which is warned).
Connection connect(const std::filesystem::path& dataDir, const Warn& warn,
                   const JournalLimits& limits) {
  Connection c;
  std::error_code error;
  if (!createPrivateDirectories(dataDir, error)) {
    c.failure = "cannot create the data directory " + dataDir.string() + ": " + error.message();
    // errnoMayPass() takes an errno number, so a code of another category is not handed to it and
    // counts as lasting.
    c.mayPass = error.category() == std::generic_category() && errnoMayPass(error.value());
    return c;
  }
  const auto file = dataDir / SqlitePrefStore::fileName;
  // Looked up before the opening, which creates a missing file; afterwards there would be no
  // telling a new file from an old one.
  c.fresh = !taken(file);
  auto opening = PrefDatabase::open(file, PrefDatabase::Access::ReadWrite, limits);
  if (opening.outcome == PrefDatabase::Outcome::Broken) {
    const auto aside = brokenFileName(file, std::time(nullptr));
    if (!moveAside(file, aside, error)) {
      c.failure = file.string() + " is not a usable progress store (" + opening.reason +
                  ") and cannot be moved aside to " + aside.string() + ": " + error.message();
      return c;
    }
    warn(file.string() + " was not a usable progress store (" + opening.reason + "); moved it to " +
         aside.string() + " and started with fresh progress");
    // A file was there at the first look, but the one opened next starts empty. Callers that
    // already hold values rely on this flag to queue all of them.
    c.fresh = true;
    opening = PrefDatabase::open(file, PrefDatabase::Access::ReadWrite, limits);
  }
  // Also catches a second opening that fails after the move, whatever its outcome, so a broken
  // file is moved aside at most once per call.
  if (opening.outcome != PrefDatabase::Outcome::Ready) {
    c.failure = "cannot write " + file.string() + ": " + opening.reason;
    c.mayPass = opening.mayPass;
    return c;
  }
  c.database = std::move(opening.database);
  return c;
}

} // namespace

std::filesystem::path brokenFileName(const std::filesystem::path& file, std::time_t when) {
  std::tm local{};
  localtime_r(&when, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  const auto base = withSuffix(file, std::string(".broken-") + stamp);
  auto candidate = base;
  // With roadline.db.broken-20300102-030405 taken, the next names tried end in -1, then -2. The
  // -wal name is checked too, because moveAside() renames that companion along with the file and
  // rename would overwrite one already there.
  for (int n = 1; taken(candidate) || taken(withSuffix(candidate, kCompanions[0])); ++n)
    candidate = withSuffix(withSuffix(base, "-"), std::to_string(n));
  return candidate;
}

std::unique_ptr<ProgressStore> SqlitePrefStore::open(const std::filesystem::path& dataDir,
                                                     Warn warn, Options options) {
  if (!warn) warn = [](const std::string&) {};
  if (dataDir.empty()) {
    // Never the current directory in its place.
    warn(std::string(kNoDataDirectory) + "; progress is kept in memory for this run and will "
                                         "not be saved");
    return std::make_unique<MemoryPrefStore>();
  }
  // The lock comes before the first read: what this copy reads is then what it may write.
  std::error_code unmade; // connect() says why
  createPrivateDirectories(dataDir, unmade);
  DataDirectoryLock lock = DataDirectoryLock::take(dataDir);
  Connection c;
  if (lock.outcome() == DataDirectoryLock::Outcome::Taken)
    c.failure = lock.why();
  else
    c = connect(dataDir, warn, options.journal);
  PrefDatabase::Contents contents;
  std::string failure = c.failure;
  if (c.database && !c.database->load(contents, failure)) {
    failure = "cannot read " + c.database->file().string() + ": " + failure;
    c.database.reset();
  }
  bool read = c.database != nullptr;
  if (!c.database) {
    // Writing is impossible: the progress stored there is still the player's.
    auto reading =
        PrefDatabase::open(dataDir / fileName, PrefDatabase::Access::ReadOnly, options.journal);
    std::string ignored;
    read = reading.database && reading.database->load(contents, ignored);
    if (!read && !c.mayPass) {
      warn(failure + "; progress is kept in memory for this run and will not be saved");
      return std::make_unique<MemoryPrefStore>();
    }
    if (read && !c.mayPass)
      warn(failure + "; showing the progress stored there, but changes made in this run will "
                     "not be kept");
    else if (read)
      warn(failure + "; showing the progress stored there; changes are kept in memory and "
                     "saving is retried");
    else
      warn(failure + "; progress is kept in memory and saving is retried");
  }
  // Progress a commit kept aside while the fold held the file, newer than the file's.
  const bool pending = PendingProgress::layOver(
      withSuffix(dataDir / fileName, PendingProgress::suffix), contents.values);
  if (contents.mismatched > 0)
    warn(std::to_string(contents.mismatched) + " stored value(s) in " +
         (dataDir / fileName).string() + " do not match their stored type and read as missing");
  const bool writable = c.database != nullptr;
  std::unique_ptr<SqlitePrefStore> store(
      new SqlitePrefStore(dataDir, std::move(c.database), std::move(warn), options));
  store->lock_ = std::move(lock);
  if (!writable) {
    store->readOnly_ = true;
    store->retry_ = c.mayPass;
    store->failing_ = true; // already said
    store->lastTry_ = std::chrono::steady_clock::now();
  }
  store->values_.reserve(contents.values.size());
  for (auto& [key, value] : contents.values)
    store->values_.emplace(std::move(key), Entry{std::move(value)});
  // Mapped now, so the first commit that keeps a snapshot makes no system call. Only a
  // journal folded in the background ever holds the file (not the browser's).
  if (writable && kJournalStyle.writeAhead)
    store->pending_ = PendingProgress::open(store->pendingFile());
  if (pending) {
    // The first commit that writes the file gives it the snapshot's values, then marks the
    // snapshot empty (a store that can write only later, too: left in place, the snapshot
    // would lay older values over the file's at the next opening).
    store->pendingHeld_ = true;
    for (auto& entry : store->values_)
      store->queue(entry);
  }
  return store;
}

SqlitePrefStore::SqlitePrefStore(std::filesystem::path dataDir,
                                 std::unique_ptr<PrefDatabase> database, Warn warn, Options options)
    : dataDir_(std::move(dataDir)), database_(std::move(database)), warn_(std::move(warn)),
      options_(options) {}

SqlitePrefStore::~SqlitePrefStore() {
  try {
    // One last try for values that could not be written, whenever the last one was; it may
    // wait for another copy of the game as long as an opening does.
    lastTry_ = {};
    closing_ = true;
    if (database_) database_->setPatience(PrefDatabase::kOpeningPatienceMs);
    commit();
  } catch (...) {
    // Nothing more can be done for the values on the way out.
  }
}

int SqlitePrefStore::getInt(std::string_view key, int fallback) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  // A key that holds a string reads as missing, so the caller gets the fallback and no conversion
  // is tried.
  const int* value = std::get_if<int>(&it->second.value);
  return value ? *value : fallback;
}

std::string SqlitePrefStore::getString(std::string_view key) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return {};
  const std::string* value = std::get_if<std::string>(&it->second.value);
  return value ? *value : std::string();
}

// An unchanged value is not written again: it is either stored already or queued.
void SqlitePrefStore::setInt(std::string_view key, int value) {
  auto it = values_.find(key);
  if (it == values_.end()) {
    it = values_.emplace(std::string(key), Entry{value}).first;
  } else {
    // A stored string never equals the new number, so a change of type is always written.
    const int* old = std::get_if<int>(&it->second.value);
    if (old && *old == value) return;
    it->second.value = value;
  }
  queue(*it);
}

void SqlitePrefStore::setString(std::string_view key, std::string_view value) {
  auto it = values_.find(key);
  if (it == values_.end()) {
    it = values_.emplace(std::string(key), Entry{std::string(value)}).first;
  } else if (std::string* old = std::get_if<std::string>(&it->second.value)) {
    if (*old == value) return;
    old->assign(value);
  } else {
    // The entry holds another type, which the string replaces.
    it->second.value.emplace<std::string>(value);
  }
  queue(*it);
}

// Stores the address of the map's own node, so entries must not be erased from values_ while they
// are queued.
void SqlitePrefStore::queue(Values::value_type& entry) {
  // One pointer per entry is enough because commit() reads the value when it writes: a key set to
  // 1, 2 and 3 between commits is written once, as 3.
  if (entry.second.queued) return;
  entry.second.queued = true;
  queue_.push_back(&entry);
}

bool SqlitePrefStore::reconnect(const std::string& why, bool writeAll) {
  // A directory removed and made again holds no lock of this copy's: one started since may own
  // it, and this copy's values would undo its progress.
  if (lock_.held() && !lock_.inPlace(dataDir_)) {
    std::error_code unmade; // connect() says why
    createPrivateDirectories(dataDir_, unmade);
    DataDirectoryLock again = DataDirectoryLock::take(dataDir_);
    if (again.outcome() == DataDirectoryLock::Outcome::Taken) {
      lock_ = std::move(again);
      readOnly_ = true;
      retry_ = false;
      if (!failing_)
        warn_((why.empty() ? "" : why + "; ") + lock_.why() +
              "; changes made in this run from now on will not be kept");
      failing_ = true;
      return false;
    }
    if (again.held()) lock_ = std::move(again);
  }
  Connection c = connect(dataDir_, warn_, options_.journal);
  database_ = std::move(c.database);
  if (!database_) {
    failed(why.empty() ? c.failure : why + "; " + c.failure);
    return false;
  }
  // A new file holds nothing of this run: write every value.
  if (writeAll || c.fresh)
    for (auto& entry : values_)
      queue(entry);
  return true;
}

bool SqlitePrefStore::retryWriting() {
  // A lasting cause ends it here: the queue stays in memory and no later commit touches the file.
  if (!retry_) return false;
  const auto now = std::chrono::steady_clock::now();
  // A default time point means no wait is due; the destructor sets it for its last attempt.
  if (lastTry_ != std::chrono::steady_clock::time_point{} && now - lastTry_ < options_.retryEvery)
    return false;
  lastTry_ = now;
  Connection c = connect(dataDir_, warn_, options_.journal);
  if (!c.database) {
    // The cause can change between tries, and a lasting one stops the retries. Nothing is warned,
    // since open() has already reported the store as not saving.
    retry_ = c.mayPass;
    return false;
  }
  database_ = std::move(c.database);
  readOnly_ = false;
  // A file created just now lacks the values read at open, so the changed ones alone would leave
  // it incomplete. An existing file needs only the queue.
  if (c.fresh)
    for (auto& entry : values_)
      queue(entry);
  return true;
}

void SqlitePrefStore::checkpoint() {
  std::string error;
  if (database_ && !database_->checkpoint(error))
    warn_("cannot fold the journal of " + database_->file().string() + ": " + error);
}

void SqlitePrefStore::commit() {
  if (queue_.empty()) return;
  if (readOnly_ && !retryWriting()) return;
  std::string moved;
  if (database_ && database_->fileMoved()) {
    moved = database_->file().string() + " was removed or replaced while the game ran";
    earlierTransactions_ += database_->committedTransactions();
    database_.reset();
    // Its pending file went with it; a new one is made beside the new file when needed.
    pending_.reset();
  }
  if (!database_ && !reconnect(moved, true)) return;

  std::vector<PrefDatabase::Change> changes;
  changes.reserve(queue_.size());
  for (const auto* entry : queue_)
    changes.push_back({entry->first, entry->second.value});
  std::string error;
  bool held = false;
  bool written = database_->write(changes, error, closing_ ? nullptr : &held);
  if (held) {
    // Kept aside, the frame's progress outlives the process; the next commit writes it.
    if (keepPending()) return;
    written = database_->write(changes, error);
  }
  if (!written) {
    const auto now = std::chrono::steady_clock::now();
    if (database_->lastWriteBusy()) {
      if (!busySince_) busySince_ = now;
      if (now - *busySince_ < options_.busyWarning) return;
    }
    failed("cannot save progress to " + database_->file().string() + ": " + error);
    return;
  }
  busySince_.reset();
  for (auto* entry : queue_)
    entry->second.queued = false;
  queue_.clear();
  if (pendingHeld_) {
    if (!pending_) pending_ = PendingProgress::open(pendingFile());
    if (pending_) {
      pending_->clear();
      pendingHeld_ = false;
    }
  }
  if (!moved.empty() && !failing_)
    warn_(moved + "; wrote all progress to a new " + database_->file().string());
  else if (failing_)
    warn_("progress is saved to " + database_->file().string() + " again");
  failing_ = false;
}

std::filesystem::path SqlitePrefStore::pendingFile() const {
  return withSuffix(dataDir_ / fileName, PendingProgress::suffix);
}

bool SqlitePrefStore::keepPending() {
  if (!pending_) pending_ = PendingProgress::open(pendingFile());
  if (!pending_) return false;
  pending_->begin();
  for (const auto& [key, entry] : values_)
    if (!pending_->add(key, entry.value)) return false;
  pending_->keep();
  pendingHeld_ = true;
  ++snapshotsKept_;
  return true;
}

void SqlitePrefStore::failed(const std::string& why) {
  if (!failing_) warn_(why + "; the values stay in memory and saving is retried");
  failing_ = true;
}

std::vector<std::pair<std::string, PrefValue>> SqlitePrefStore::entries() const {
  std::vector<std::pair<std::string, PrefValue>> result;
  result.reserve(values_.size());
  for (const auto& [key, entry] : values_)
    result.emplace_back(key, entry.value);
  // The map's order is unspecified; keys are unique, so sorting by key gives the same list for the
  // same contents.
  std::sort(result.begin(), result.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  return result;
}

std::uint64_t SqlitePrefStore::committedTransactions() const noexcept {
  return earlierTransactions_ + (database_ ? database_->committedTransactions() : 0);
}

// Counts for the present connection only, so it starts over after a reconnection, unlike
// committedTransactions().
std::uint64_t SqlitePrefStore::backgroundFolds() const noexcept {
  return database_ ? database_->backgroundFolds() : 0;
}

std::uint64_t SqlitePrefStore::commitFolds() const noexcept {
  return database_ ? database_->commitFolds() : 0;
}

} // namespace engine
