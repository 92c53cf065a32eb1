#include "engine/SqlitePrefStore.h"

#include "engine/DataDirectory.h"
#include "engine/MemoryPrefStore.h"

#include <algorithm>
#include <array>

namespace engine {

namespace {

using Warn = SqlitePrefStore::Warn;

// SQLite's companions of a database file; they belong with it wherever it goes.
constexpr std::array<const char*, 2> kCompanions{"-wal", "-shm"};

std::filesystem::path withSuffix(const std::filesystem::path& file, std::string_view suffix) {
  std::filesystem::path result = file;
  result += suffix;
  return result;
}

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
    if (!taken(companion)) continue;
    std::filesystem::rename(companion, withSuffix(aside, suffix), error);
    if (error) return false;
  }
  return true;
}

// Opens dataDir/roadline.db for writing, creating what is missing and moving a broken file
// aside (which is warned). Null, with the reason in failure, when there is no usable file.
std::unique_ptr<PrefDatabase> connect(const std::filesystem::path& dataDir, const Warn& warn,
                                      std::string& failure) {
  std::error_code error;
  if (!createPrivateDirectories(dataDir, error)) {
    failure = "cannot create the data directory " + dataDir.string() + ": " + error.message();
    return nullptr;
  }
  const auto file = dataDir / SqlitePrefStore::fileName;
  auto opening = PrefDatabase::open(file, PrefDatabase::Access::ReadWrite);
  if (opening.outcome == PrefDatabase::Outcome::Broken) {
    const auto aside = brokenFileName(file, std::time(nullptr));
    if (!moveAside(file, aside, error)) {
      failure = file.string() + " is not a usable progress store (" + opening.reason +
                ") and cannot be moved aside to " + aside.string() + ": " + error.message();
      return nullptr;
    }
    warn(file.string() + " was not a usable progress store (" + opening.reason + "); moved it to " +
         aside.string() + " and started with fresh progress");
    opening = PrefDatabase::open(file, PrefDatabase::Access::ReadWrite);
  }
  if (opening.outcome != PrefDatabase::Outcome::Ready) {
    failure = "cannot use " + file.string() + ": " + opening.reason;
    return nullptr;
  }
  return std::move(opening.database);
}

} // namespace

std::filesystem::path brokenFileName(const std::filesystem::path& file, std::time_t when) {
  std::tm local{};
  localtime_r(&when, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  const auto base = withSuffix(file, std::string(".broken-") + stamp);
  auto candidate = base;
  for (int n = 1; taken(candidate) || taken(withSuffix(candidate, kCompanions[0])); ++n)
    candidate = withSuffix(withSuffix(base, "-"), std::to_string(n));
  return candidate;
}

std::unique_ptr<ProgressStore> SqlitePrefStore::open(const std::filesystem::path& dataDir,
                                                     Warn warn) {
  if (!warn) warn = [](const std::string&) {};
  std::string failure;
  auto database = connect(dataDir, warn, failure);
  PrefDatabase::Contents contents;
  if (database && !database->load(contents, failure)) {
    failure = "cannot read " + database->file().string() + ": " + failure;
    database.reset();
  }
  if (!database) {
    warn(failure + "; progress is kept in memory for this run and will not be saved");
    return std::make_unique<MemoryPrefStore>();
  }
  if (contents.mismatched > 0)
    warn(std::to_string(contents.mismatched) + " stored value(s) in " + database->file().string() +
         " do not match their stored type and read as missing");
  std::unique_ptr<SqlitePrefStore> store(
      new SqlitePrefStore(dataDir, std::move(database), std::move(warn)));
  store->values_.reserve(contents.values.size());
  for (auto& [key, value] : contents.values)
    store->values_.emplace(std::move(key), Entry{std::move(value)});
  return store;
}

SqlitePrefStore::SqlitePrefStore(std::filesystem::path dataDir,
                                 std::unique_ptr<PrefDatabase> database, Warn warn)
    : dataDir_(std::move(dataDir)), database_(std::move(database)), warn_(std::move(warn)) {}

SqlitePrefStore::~SqlitePrefStore() {
  try {
    commit();
  } catch (...) {
    // Nothing more can be done for the values on the way out.
  }
}

int SqlitePrefStore::getInt(std::string_view key, int fallback) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return fallback;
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
    it->second.value.emplace<std::string>(value);
  }
  queue(*it);
}

void SqlitePrefStore::queue(Values::value_type& entry) {
  if (entry.second.queued) return;
  entry.second.queued = true;
  queue_.push_back(&entry);
}

bool SqlitePrefStore::reconnect(const std::string& why) {
  std::string failure;
  database_ = connect(dataDir_, warn_, failure);
  if (!database_) {
    failed(why.empty() ? failure : why + "; " + failure);
    return false;
  }
  // The new file holds nothing of this run: write every value.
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
  std::string moved;
  if (database_ && database_->fileMoved()) {
    moved = database_->file().string() + " was removed or replaced while the game ran";
    earlierTransactions_ += database_->committedTransactions();
    database_.reset();
  }
  if (!database_ && !reconnect(moved)) return;

  std::vector<PrefDatabase::Change> changes;
  changes.reserve(queue_.size());
  for (const auto* entry : queue_)
    changes.push_back({entry->first, entry->second.value});
  std::string error;
  if (!database_->write(changes, error)) {
    failed("cannot save progress to " + database_->file().string() + ": " + error);
    return;
  }
  for (auto* entry : queue_)
    entry->second.queued = false;
  queue_.clear();
  if (!moved.empty() && !failing_)
    warn_(moved + "; wrote all progress to a new " + database_->file().string());
  else if (failing_)
    warn_("progress is saved to " + database_->file().string() + " again");
  failing_ = false;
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
  std::sort(result.begin(), result.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  return result;
}

std::uint64_t SqlitePrefStore::committedTransactions() const noexcept {
  return earlierTransactions_ + (database_ ? database_->committedTransactions() : 0);
}

} // namespace engine
