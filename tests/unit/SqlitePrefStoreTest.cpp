// Stored progress in a real roadline.db: reads from memory, one transaction per frame's
// writes, survival across restarts and kills, and bad storage that loses nothing.

#include "engine/SqlitePrefStore.h"
#include "engine/ClassRegistry.h"
#include "engine/DataDirectory.h"
#include "engine/MemoryPrefStore.h"
#include "engine/RecordingBackends.h"
#include "engine/Runtime.h"
#include "engine/SceneSource.h"
#include "shell/PrefKeys.h"

#include "platform/Behaviour.h"
#include "platform/PrefStore.h"
#include "support/StoreTestSupport.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <csignal>
#include <fstream>
#include <iterator>
#include <regex>

namespace {

namespace fs = std::filesystem;
using engine::PrefValue;
using test::numbered;
using test::RawDatabase;
using test::readBytes;
using test::writeBytes;

// Extends the file name itself, where operator/ would add a new component: "roadline.db.broken-X"
// plus "-wal" names the journal moved along with that file.
fs::path withSuffix(fs::path path, const std::string& suffix) {
  path += suffix;
  return path;
}

// Gives the permission bits without the file type, so results compare directly with 0600 or 0700.
// A path that cannot be examined gives 0, which matches neither and so fails the comparison.
unsigned permissions(const fs::path& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return 0;
  return info.st_mode & 07777;
}

// Gives a test its own temporary directory and collects the warnings of stores opened through it.
// The callback holds a pointer to the fixture, so a store must be closed before the fixture goes;
// the tests keep their stores in local variables for that.
class SqlitePrefStoreTest : public ::testing::Test {
protected:
  std::unique_ptr<engine::ProgressStore> open(const fs::path& dataDir) {
    return engine::SqlitePrefStore::open(
        dataDir, [this](const std::string& warning) { warnings.push_back(warning); });
  }
  std::unique_ptr<engine::ProgressStore> open() { return open(dir); }
  // Opening falls back to a store in memory when the directory cannot be used, and most value
  // checks would pass on that one too. Throwing here fails the test instead of letting it prove
  // nothing about the file.
  static engine::SqlitePrefStore& onDisk(engine::ProgressStore& store) {
    auto* sqlite = dynamic_cast<engine::SqlitePrefStore*>(&store);
    if (!sqlite) throw std::runtime_error("the store is not on disk");
    return *sqlite;
  }
  fs::path file() const { return dir / "roadline.db"; }

  engine::TemporaryDataDirectory temp;
  // Built from temp, so it must be declared after it. The directory itself does not exist yet:
  // open() has to make it, and tests that plant a file first create it themselves.
  fs::path dir = temp.path() / "data";
  std::vector<std::string> warnings;
};

// The store files moved aside (without their -wal and -shm).
std::vector<fs::path> movedAside(const fs::path& dir) {
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with("roadline.db.broken-") && !name.ends_with("-wal") &&
        !name.ends_with("-shm"))
      files.push_back(entry.path());
  }
  return files;
}

bool mentions(const std::string& text, const fs::path& path) {
  return text.find(path.string()) != std::string::npos;
}

TEST_F(SqlitePrefStoreTest, FreshStoreReadsEveryKeyAsMissing) {
  auto store = open();
  // Called for its check alone: an empty store in memory would also read as missing everywhere
  // below.
  onDisk(*store);
  std::vector<std::string> keys;
  for (const auto& info : prefkeys::fixedKeys)
    keys.emplace_back(info.key);
  for (int n : {0, 3, 12}) {
    keys.push_back(prefkeys::vehicleLockKey(n));
    keys.push_back(prefkeys::vehicleTextureKey(n));
    keys.push_back(prefkeys::vehicleCountryKey(n));
  }
  for (const auto& key : keys) {
    SCOPED_TRACE(key);
    EXPECT_EQ(store->getInt(key), 0);
    EXPECT_EQ(store->getInt(key, 0), 0);
    // The fallback tells a missing key from a stored 0: missing gives -5, stored would give 0.
    EXPECT_EQ(store->getInt(key, -5), -5);
    EXPECT_EQ(store->getString(key), "");
  }
  // Asking for a key, with or without a fallback, must not add it to the store.
  EXPECT_TRUE(store->entries().empty());
  EXPECT_TRUE(warnings.empty());
}

TEST_F(SqlitePrefStoreTest, ValuesAndTypesSurviveARestart) {
  // Both ends of int, quotes and SQL inside text, letters outside ASCII, a line break, and keys
  // that differ in case alone. Together they show that values are neither spliced into SQL nor
  // converted on the way.
  const std::vector<std::pair<std::string, PrefValue>> written{
      {std::string(prefkeys::coins), 3500},
      {std::string(prefkeys::currentVehicle), 2},
      {std::string(prefkeys::oneTIme), 1},
      {"onetime", 7}, // another key: case matters
      {"ONETIME", -3},
      {prefkeys::vehicleLockKey(12), 1},
      {"max", INT_MAX},
      {"min", INT_MIN},
      {std::string(prefkeys::playerName), "O'Brien \"Bus\" Co.'); DROP TABLE prefs; --"},
      {std::string(prefkeys::companyName), "Zoë Çelik\nsecond line"},
      {std::string(prefkeys::age), "23"}, // a number as text stays text
      {prefkeys::vehicleCountryKey(3), "turky"},
  };
  {
    auto store = open();
    for (const auto& [key, value] : written) {
      if (const int* number = std::get_if<int>(&value))
        store->setInt(key, *number);
      else
        store->setString(key, std::get<std::string>(value));
    }
    // No commit here: closing the store commits.
  }
  auto store = open();
  auto expected = written;
  // entries() is expected in key order, by byte value: "ONETIME" comes before "oneTIme", and that
  // before "onetime". The keys are distinct, so the values do not decide the order.
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(store->entries(), expected);
  EXPECT_EQ(store->getInt("oneTIme"), 1);
  EXPECT_EQ(store->getInt("onetime"), 7);
  // A third spelling that was not written, so the fallback comes back instead of the 1 or the 7 of
  // its neighbours.
  EXPECT_EQ(store->getInt("Onetime", 9), 9);
  EXPECT_EQ(store->getString("Playername"), "O'Brien \"Bus\" Co.'); DROP TABLE prefs; --");
  EXPECT_EQ(store->getInt("AGE", 4), 4);
  // typeof() reports how SQLite holds the value, not what the type column says, so a number saved
  // as the text '3500' would show up here.
  EXPECT_EQ(RawDatabase(file()).value("SELECT typeof(value) FROM prefs WHERE key = 'coins'"),
            "integer");
  EXPECT_TRUE(warnings.empty());
}

TEST_F(SqlitePrefStoreTest, WritesWaitForCommitAndGoInOneTransaction) {
  auto store = open();
  auto& sqlite = onDisk(*store);
  // A separate connection sees what has been committed and nothing else, which makes it the
  // witness for what has reached storage.
  RawDatabase other(file());
  EXPECT_EQ(sqlite.committedTransactions(), 0u);

  for (int i = 0; i < 20; ++i)
    store->setInt(numbered("key", i), i + 100);
  EXPECT_EQ(store->getInt("key7"), 107); // memory has it at once
  EXPECT_EQ(other.count(), 0);           // storage not yet
  EXPECT_EQ(sqlite.committedTransactions(), 0u);

  store->commit();
  EXPECT_EQ(sqlite.committedTransactions(), 1u);
  EXPECT_EQ(other.count(), 20);
  EXPECT_EQ(other.value("SELECT value FROM prefs WHERE key = 'key19'"), "119");

  // A commit with nothing to save must not open a transaction; otherwise a quiet game would write
  // to the disk in each frame. Setting a key to the value it already has counts as nothing to
  // save, so the count stays at 1.
  store->commit(); // nothing changed
  for (int i = 0; i < 20; ++i)
    store->setInt(numbered("key", i), i + 100);
  store->commit(); // the same values again: still nothing changed
  EXPECT_EQ(sqlite.committedTransactions(), 1u);

  store->setInt("key3", 0);
  store->setString("key3", "three"); // the last write of the frame wins
  store->setInt("key4", 5);
  store->commit();
  EXPECT_EQ(sqlite.committedTransactions(), 2u);
  // Joins both columns to show they were replaced together. Had the type stayed 'integer' beside
  // the text, the row would read as missing at the next start.
  EXPECT_EQ(other.value("SELECT value || ':' || type FROM prefs WHERE key = 'key3'"),
            "three:string");
  EXPECT_EQ(other.value("SELECT value FROM prefs WHERE key = 'key4'"), "5");
}

TEST_F(SqlitePrefStoreTest, CommitsNeverFoldTheJournalBelowItsSizeCheckpointsDo) {
  auto store = open();
  auto& sqlite = onDisk(*store);
  // Measures the database file alone. In WAL mode commits go to the -wal file beside it, and this
  // one grows when a checkpoint copies the pages over.
  const auto fileSize = [&] { return fs::file_size(file()); };
  const auto before = fileSize();
  // Far more pages than SQLite's automatic checkpoint would wait for, less than the 4 MiB at
  // which the store folds in the background.
  for (int frame = 0; frame < 100; ++frame) {
    // frame * 20 + k runs from 0 to 1999 without repeats, so each write adds a row and the final
    // count must be 2000.
    for (int k = 0; k < 20; ++k)
      store->setString(numbered("key", frame * 20 + k), std::string(200, 'x'));
    store->commit();
  }
  EXPECT_EQ(fileSize(), before);
  EXPECT_EQ(sqlite.backgroundFolds() + sqlite.commitFolds(), 0u);
  // The explicit call does fold the journal, which also proves that the equal sizes above came
  // from waiting and not from missing data.
  store->checkpoint();
  EXPECT_GT(fileSize(), before);
  EXPECT_TRUE(warnings.empty());
  EXPECT_EQ(RawDatabase(file()).count(), 2000);
}

TEST_F(SqlitePrefStoreTest, NewKeyWrittenAsZeroIsStored) {
  // A key written as 0 must be stored, not taken for an unchanged missing key: read with a
  // fallback it differs from a missing one.
  {
    auto store = open();
    store->setInt(prefkeys::unlockedLevels, 0);
  }
  // A missing key would give the fallback 5; the stored 0 gives 0.
  EXPECT_EQ(open()->getInt(prefkeys::unlockedLevels, 5), 0);
}

// The counter goes up before the values are written, so the ticks that write are the first, third
// and fifth, with the values 1, 3 and 5. The frames between leave the store unchanged.
class FrameWriter : public Behaviour {
public:
  int frame = 0;
  void tick() override {
    // Writes in every other frame only.
    if (frame++ % 2 == 0)
      for (int i = 0; i < 20; ++i)
        prefs().setInt(numbered("k", i), frame);
  }
};

// Nothing here calls commit(), so the transactions counted are the runtime's own. Six frames with
// writes in three of them must give 3: twenty writes share one transaction, and an idle frame adds
// none.
TEST_F(SqlitePrefStoreTest, RuntimeCommitsEachFramesWritesOnce) {
  auto store = open();
  auto& sqlite = onDisk(*store);
  engine::CodeSceneSource scenes;
  scenes.add("one",
             [](engine::Scene& scene) { scene.create("Writer").addBehaviour<FrameWriter>(); });
  engine::ClassRegistry registry;
  engine::RecordingBackends backends;
  engine::Runtime runtime(scenes, *store, registry, backends.backends());
  ASSERT_TRUE(runtime.begin());
  for (int i = 0; i < 6; ++i)
    runtime.runFrame(1.0 / 60.0);
  EXPECT_EQ(sqlite.committedTransactions(), 3u);
  EXPECT_EQ(RawDatabase(file()).value("SELECT value FROM prefs WHERE key = 'k19'"), "5");
}

// The child writes and kills itself, and the parent then reads what is left. No SQLite connection
// may be carried across a fork, so the first store is closed before it and the parent opens
// another after the child is gone.
TEST_F(SqlitePrefStoreTest, KilledAppLosesNothingCommitted) {
  {
    auto store = open(); // the file exists before the child starts
  }
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // A warning ends the child with code 3, so a store that fell back to memory cannot pass
    // unnoticed. _exit() skips destructors and exit handlers; the child shares the fixture's path
    // and must not clean up the directory the parent still needs.
    auto store = engine::SqlitePrefStore::open(dir, [](const std::string&) { ::_exit(3); });
    store->setInt("coins", 1234);
    store->setString("Playername", "Acme Travel");
    store->commit();
    // Stays in memory: SIGKILL cannot be caught, so the destructor that would commit on closing
    // does not run.
    store->setInt("uncommitted", 1);
    ::raise(SIGKILL);
    ::_exit(4);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // Tells the intended death from an early exit. On Linux the child's code 3 would appear here as
  // status 768, which is 3 * 256.
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;

  auto store = open();
  EXPECT_EQ(store->getInt("coins"), 1234);
  EXPECT_EQ(store->getString("Playername"), "Acme Travel");
  EXPECT_EQ(store->getInt("uncommitted", -1), -1);
  EXPECT_TRUE(warnings.empty());
}

TEST_F(SqlitePrefStoreTest, FilesAreOwnerOnly) {
  // With a mask of 0 a file made with the common mode 0666 would really get 0666, so the store has
  // to ask for the narrow modes itself. The mask belongs to the whole process and is put back
  // below.
  const mode_t saved = ::umask(0); // what we get must not depend on the user's umask
  const fs::path nested = temp.path() / "share" / "roadline";
  {
    auto store = open(nested);
    store->setInt("coins", 500);
    store->commit();
    // Neither level existed before, so the parent made on the way must be closed to others as well
    // as the last directory.
    EXPECT_EQ(permissions(temp.path() / "share"), 0700u);
    EXPECT_EQ(permissions(nested), 0700u);
    int files = 0;
    for (const auto& entry : fs::directory_iterator(nested)) {
      SCOPED_TRACE(entry.path());
      EXPECT_EQ(permissions(entry.path()), 0600u); // roadline.db, -wal, -shm
      ++files;
    }
    EXPECT_GE(files, 2); // the WAL is there while the store is open
  }
  ::umask(saved);
  EXPECT_EQ(permissions(nested / "roadline.db"), 0600u);
}

TEST_F(SqlitePrefStoreTest, WrongTypeReadsAsMissing) {
  {
    auto store = open();
    store->setString(prefkeys::coins, "lots");
    store->setInt(prefkeys::age, 30);
  }
  {
    // Opened after the store has closed, since the store reads its values at the start and would
    // not see rows added later.
    RawDatabase raw(file());
    // Rows another tool could have left: their value does not match their type.
    raw.exec("INSERT INTO prefs (key, type, value) VALUES "
             "('float', 'integer', 2.5), ('text', 'integer', '12'), "
             "('huge', 'integer', 1099511627776), ('number', 'string', 7), "
             "('odd', 'real', 1), ('good', 'integer', 4)");
  }
  auto store = open();
  EXPECT_EQ(store->getInt(prefkeys::coins), 0);
  EXPECT_EQ(store->getInt(prefkeys::coins, 8), 8);
  EXPECT_EQ(store->getString(prefkeys::coins), "lots");
  EXPECT_EQ(store->getString(prefkeys::age), "");
  EXPECT_EQ(store->getInt(prefkeys::age), 30);
  // In order: a fraction, digits held as text, 2 to the power of 40 (too large for a 32-bit int),
  // a number labelled as a string, and a type name the store does not use. None is converted or
  // cut to fit; both getters treat them as missing.
  for (const char* key : {"float", "text", "huge", "number", "odd"}) {
    SCOPED_TRACE(key);
    EXPECT_EQ(store->getInt(key, -1), -1);
    EXPECT_EQ(store->getString(key), "");
  }
  EXPECT_EQ(store->getInt("good"), 4);
  // One message covers the five rows, and the sixth, 'good', is not counted. The two mismatches
  // made through the store itself are not bad rows: their values fit their types and were merely
  // asked for as the other one.
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("5 stored value"), std::string::npos) << warnings[0];

  // A bad row stays as it is until the key is written again.
  store->setInt("float", 3);
  store->commit();
  RawDatabase raw(file());
  // Two keys from the store and six from the raw insert. Writing 'float' replaced its row, and the
  // four other bad rows were neither deleted nor repaired.
  EXPECT_EQ(raw.count(), 8);
  EXPECT_EQ(raw.value("SELECT typeof(value) || type FROM prefs WHERE key = 'float'"),
            "integerinteger");
  EXPECT_EQ(raw.value("SELECT typeof(value) FROM prefs WHERE key = 'text'"), "text");
}

// One way for the file to be unusable: make writes it at the given path, and name labels the case
// in a failure.
struct BrokenFile {
  std::string name;
  std::function<void(const fs::path& file)> make;
};

// A real database with a table of some other shape.
void otherShape(const fs::path& file) {
  // SQLite opens this file without complaint, but the table lacks the type column. The coins of
  // 900 must therefore not turn up in the fresh store.
  RawDatabase raw(file);
  raw.exec("CREATE TABLE prefs (key TEXT PRIMARY KEY, value INTEGER);"
           "INSERT INTO prefs VALUES ('coins', 900)");
}

// A store of ours whose pages were then overwritten.
void damaged(const fs::path& file) {
  {
    // The inner scope closes the connection, so the bytes read afterwards are the complete file.
    RawDatabase raw(file);
    raw.exec("CREATE TABLE prefs (key TEXT NOT NULL PRIMARY KEY, type TEXT NOT NULL, "
             "value NOT NULL) WITHOUT ROWID");
    raw.exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
             "INSERT INTO prefs SELECT 'key' || i, 'integer', i FROM n");
  }
  std::string bytes = readBytes(file);
  // Makes sure that the third page exists before it is overwritten.
  ASSERT_GT(bytes.size(), 4 * 4096u);
  // With pages of 4096 bytes this is the third page, apart from its first 8 bytes. Page 1 with the
  // header and the schema is intact, so the file still opens as a database and the damage shows up
  // only further in. Each byte is the low byte of i * 7: the first, at 8200, becomes 57400 mod 256
  // = 56.
  for (std::size_t i = 2 * 4096 + 8; i < 3 * 4096; ++i)
    bytes[i] = static_cast<char>(i * 7);
  writeBytes(file, bytes);
}

TEST_F(SqlitePrefStoreTest, BrokenFileIsMovedAsideAndTheGameStartsFresh) {
  const std::vector<BrokenFile> cases{
      {"not a database", [](const fs::path& f) { writeBytes(f, std::string(3000, 'x') + "\n"); }},
      {"other table shape", otherShape},
      {"damaged pages", damaged},
  };
  for (const auto& broken : cases) {
    SCOPED_TRACE(broken.name);
    warnings.clear();
    fs::create_directories(dir);
    broken.make(file());
    // Taken before the store sees the file, to prove below that looking at a broken file does not
    // change it.
    const std::string original = readBytes(file());

    {
      auto store = open();
      auto& sqlite = onDisk(*store);
      EXPECT_EQ(store->getInt("coins", -1), -1);
      store->setInt("coins", 500);
      store->commit();
      EXPECT_EQ(sqlite.committedTransactions(), 1u);
    }
    ASSERT_EQ(warnings.size(), 1u);
    const auto aside = movedAside(dir);
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_TRUE(std::regex_match(aside[0].filename().string(),
                                 std::regex(R"(roadline\.db\.broken-\d{8}-\d{6})")))
        << aside[0];
    EXPECT_EQ(readBytes(aside[0]), original);
    EXPECT_TRUE(mentions(warnings[0], file())) << warnings[0];
    EXPECT_TRUE(mentions(warnings[0], aside[0])) << warnings[0];

    // The commit went to the new file and not to the one moved aside, and opening it again raises
    // no second warning.
    EXPECT_EQ(open()->getInt("coins"), 500);
    EXPECT_EQ(warnings.size(), 1u); // the fresh file is sound
    // The next case must find neither the fresh store nor this case's moved file, or its counts of
    // one would be wrong.
    fs::remove_all(dir);
  }
}

// A journal left behind would lie beside the new roadline.db although it belongs to the old one.
// It also holds the latest changes of the file moved aside, so the two must keep matching names.
TEST_F(SqlitePrefStoreTest, BrokenFileTakesItsWalAlong) {
  fs::create_directories(dir);
  writeBytes(file(), std::string(5000, 'g'));
  writeBytes(dir / "roadline.db-wal", "stale wal");
  auto store = open();
  onDisk(*store);
  ASSERT_EQ(warnings.size(), 1u);
  const auto aside = movedAside(dir);
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(readBytes(withSuffix(aside[0], "-wal")), "stale wal");
}

TEST_F(SqlitePrefStoreTest, BrokenWalDatabaseIsMovedAsideExactlyAsItWas) {
  fs::create_directories(dir);
  {
    RawDatabase raw(file());
    raw.exec("PRAGMA journal_mode=WAL");
    raw.exec("CREATE TABLE prefs (key TEXT NOT NULL PRIMARY KEY, type TEXT NOT NULL, "
             "value NOT NULL) WITHOUT ROWID");
    raw.exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
             "INSERT INTO prefs SELECT 'key' || i, 'integer', i FROM n");
    // Copies the 2000 rows into the main file, so that the page damaged below is really there, and
    // empties the WAL for the one insert that follows.
    raw.exec("PRAGMA wal_checkpoint(TRUNCATE)");
    // The last write stays in the WAL, as after a crash.
    raw.exec("INSERT INTO prefs VALUES ('late', 'integer', 1)");
    // Closing the last connection would normally checkpoint and delete the WAL, and the state left
    // by a crash would be gone.
    raw.noCheckpointOnClose();
  }
  std::string bytes = readBytes(file());
  for (std::size_t i = 2 * 4096 + 8; i < 3 * 4096; ++i)
    bytes[i] = static_cast<char>(i * 7);
  writeBytes(file(), bytes);
  const std::string wal = readBytes(dir / "roadline.db-wal");
  ASSERT_FALSE(wal.empty());

  auto store = open();
  ASSERT_EQ(warnings.size(), 1u) << "the damage was not found";
  const auto aside = movedAside(dir);
  ASSERT_EQ(aside.size(), 1u);
  // Examining the file must not fold the WAL into it or delete the WAL: both are compared byte for
  // byte with what lay there before.
  EXPECT_EQ(readBytes(aside[0]), bytes);
  EXPECT_EQ(readBytes(withSuffix(aside[0], "-wal")), wal);
}

TEST(BrokenFileName, IsDatedAndNeverTaken) {
  engine::TemporaryDataDirectory temp;
  const fs::path file = temp.path() / "roadline.db";
  // tm counts years from 1900 and months from 0, so 2 is March. An isdst of -1 lets mktime work
  // out daylight saving. The fields are local time and so is the expected name, which keeps the
  // test independent of the machine's time zone.
  std::tm local{};
  local.tm_year = 2024 - 1900;
  local.tm_mon = 2;
  local.tm_mday = 5;
  local.tm_hour = 14;
  local.tm_min = 7;
  local.tm_sec = 9;
  local.tm_isdst = -1;
  const std::time_t when = std::mktime(&local);

  const fs::path first = engine::brokenFileName(file, when);
  EXPECT_EQ(first, temp.path() / "roadline.db.broken-20240305-140709");
  // A name counts as taken once a file has it. Two broken files within the same second then get -1
  // and -2 instead of the later one replacing the earlier.
  writeBytes(first, "a");
  const fs::path second = engine::brokenFileName(file, when);
  EXPECT_EQ(second, temp.path() / "roadline.db.broken-20240305-140709-1");
  writeBytes(second, "b");
  EXPECT_EQ(engine::brokenFileName(file, when),
            temp.path() / "roadline.db.broken-20240305-140709-2");
}

TEST_F(SqlitePrefStoreTest, UnusableDirectoryKeepsValuesInMemory) {
  const fs::path regular = temp.path() / "file";
  writeBytes(regular, "not a directory");
  // A directory below a regular file cannot be made, and a regular file cannot serve as one. Both
  // fail for root too.
  std::vector<fs::path> places{regular / "sub", regular};
  // Root writes through permissions, so a read-only directory only stops other users.
  if (::geteuid() != 0) {
    fs::create_directories(temp.path() / "readonly");
    fs::permissions(temp.path() / "readonly", fs::perms::owner_read | fs::perms::owner_exec);
    places.push_back(temp.path() / "readonly");
  }
  for (const auto& place : places) {
    SCOPED_TRACE(place);
    warnings.clear();
    auto store = open(place);
    EXPECT_NE(dynamic_cast<engine::MemoryPrefStore*>(store.get()), nullptr);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_TRUE(mentions(warnings[0], place)) << warnings[0];
    EXPECT_NE(warnings[0].find("memory"), std::string::npos) << warnings[0];
    store->setInt("coins", 3500);
    store->setString("AGE", "40");
    // Committing to memory is no further news: the single warning at the start has already said
    // that nothing will be kept.
    store->commit();
    EXPECT_EQ(store->getInt("coins"), 3500);
    EXPECT_EQ(store->getString("AGE"), "40");
    EXPECT_EQ(warnings.size(), 1u);
  }
  EXPECT_EQ(readBytes(regular), "not a directory");
  // Entries can be deleted only from a writable directory, so the rights are given back before
  // temp is cleaned up.
  if (::geteuid() != 0) fs::permissions(temp.path() / "readonly", fs::perms::owner_all);
}

TEST_F(SqlitePrefStoreTest, FailedCommitWarnsOnceAndIsRetried) {
  // A file held by another writer for a moment is no news: with a patience of 0 it is.
  engine::SqlitePrefStore::Options options;
  options.busyWarning = std::chrono::milliseconds(0);
  auto store = engine::SqlitePrefStore::open(
      dir, [this](const std::string& warning) { warnings.push_back(warning); }, options);
  auto& sqlite = onDisk(*store);
  RawDatabase other(file());
  // IMMEDIATE takes the write lock at once, without waiting for a first write, so the store's
  // commits find the file busy.
  other.exec("BEGIN IMMEDIATE"); // another writer holds the file

  store->setInt("coins", 10);
  store->commit();
  store->setInt("currentVehicle", 2);
  store->commit();
  // Two commits failed, but the second adds no message. Both values stay readable and wait to be
  // saved.
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_TRUE(mentions(warnings[0], file())) << warnings[0];
  EXPECT_EQ(sqlite.committedTransactions(), 0u);
  EXPECT_EQ(store->getInt("coins"), 10);
  EXPECT_EQ(store->getInt("currentVehicle"), 2);

  other.exec("ROLLBACK");
  store->commit();
  // The retry stores what both failed commits had left, in a single transaction: two rows, one
  // count.
  EXPECT_EQ(sqlite.committedTransactions(), 1u);
  EXPECT_EQ(warnings.size(), 2u); // saving works again
  EXPECT_EQ(other.count(), 2);
  store->commit();
  EXPECT_EQ(warnings.size(), 2u);
}

TEST_F(SqlitePrefStoreTest, FileHeldForAMomentIsRetriedWithoutAWord) {
  auto store = open();
  auto& sqlite = onDisk(*store);
  {
    RawDatabase other(file());
    other.exec("BEGIN IMMEDIATE"); // another copy of the game commits
    store->setInt("coins", 10);
    // This fails like the commits in the previous test, but under the default patience, so it
    // stays silent and keeps the value for later.
    store->commit();
    other.exec("COMMIT");
  }
  EXPECT_EQ(sqlite.committedTransactions(), 0u);
  // No value was set since the failed attempt; what it left unsaved is enough to make this commit
  // write.
  store->commit();
  EXPECT_EQ(sqlite.committedTransactions(), 1u);
  // The streamed text is evaluated only when the check fails, and then the list has a first
  // element.
  EXPECT_TRUE(warnings.empty()) << warnings[0];
  EXPECT_EQ(RawDatabase(file()).value("SELECT value FROM prefs WHERE key = 'coins'"), "10");
}

// Each copy reads every value at start and writes back its own: a second writer would undo
// the first one's purchase (a free vehicle) or reward. The second copy reads and never writes,
// and says so once.
TEST_F(SqlitePrefStoreTest, ASecondCopyOnTheDirectoryShowsTheProgressAndWritesNothing) {
  // The temporary store closes at the end of the statement, which commits the 3500 and lets go of
  // the directory for the copies below.
  open()->setInt("coins", 3500);
  {
    auto first = open();
    auto second = open();
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0], "another copy of the game is using " + dir.string() +
                               "; showing the progress stored there, but changes made in this "
                               "run will not be kept");
    EXPECT_EQ(second->getInt("coins"), 3500);
    first->setInt("coins", 3000); // the coach bought
    first->setInt("1_vehicleLock", 1);
    first->commit();
    second->setInt("coins", 6500); // route level 1's reward
    second->commit();
    // Closing normally commits, so the second copy is closed while the first still runs, to show
    // that this path writes nothing either. Otherwise 6500 would replace the 3000 left after the
    // purchase.
    second.reset();
    EXPECT_EQ(warnings.size(), 1u);
  }
  auto store = open();
  EXPECT_EQ(store->getInt("coins"), 3000);
  EXPECT_EQ(store->getInt("1_vehicleLock"), 1);
  // The first copy's exit lets go of the directory.
  EXPECT_TRUE(onDisk(*store).saving());
  EXPECT_EQ(warnings.size(), 1u);
}

// The directory removed while the game runs, and another copy started on the new one: that
// copy owns it, and this one's values (written whole to a new file) would undo its progress.
TEST_F(SqlitePrefStoreTest, ADirectoryMadeAgainByAnotherCopyIsLeftToIt) {
  auto first = open();
  first->setInt("coins", 5);
  first->commit();
  // The first copy still has the removed files open, and on POSIX systems those stay usable. A
  // commit to them would succeed and be lost, so the store has to look at the path again.
  fs::remove_all(dir);
  auto second = open();
  second->setInt("coins", 7);
  second->commit();
  ASSERT_TRUE(warnings.empty()) << warnings[0];
  first->setInt("coins", 9);
  first->commit();
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("another copy of the game is using " + dir.string()),
            std::string::npos)
      << warnings[0];
  // The first copy still holds an unsaved 9. Closing it must not write that over the other's 7.
  first.reset();
  second.reset();
  EXPECT_EQ(open()->getInt("coins"), 7);
  EXPECT_EQ(warnings.size(), 1u);
}

TEST_F(SqlitePrefStoreTest, RemovedFileIsMadeAgainWithEveryValue) {
  const std::vector<std::pair<std::string, std::function<void(const fs::path&)>>> removals{
      {"files removed",
       [](const fs::path& d) {
         // The -wal and -shm files need not exist; fs::remove reports a missing file by returning
         // false, not by throwing.
         for (const char* name : {"roadline.db", "roadline.db-wal", "roadline.db-shm"})
           fs::remove(d / name);
       }},
      {"directory removed", [](const fs::path& d) { fs::remove_all(d); }},
      {"file renamed", [](const fs::path& d) { fs::rename(d / "roadline.db", d / "backup.db"); }},
  };
  for (const auto& [name, remove] : removals) {
    SCOPED_TRACE(name);
    warnings.clear();
    {
      auto store = open();
      store->setInt("coins", 5);
      store->setString("Playername", "Acme");
      store->commit();
      remove(dir);
      // Only this value is new since the last commit, yet all three must be found later. Saving
      // the changes alone would leave the new file without the coins and the name.
      store->setInt("currentVehicle", 2);
      store->commit();
      ASSERT_EQ(warnings.size(), 1u);
      EXPECT_TRUE(mentions(warnings[0], file())) << warnings[0];
      EXPECT_EQ(onDisk(*store).committedTransactions(), 2u);
    }
    auto store = open();
    EXPECT_EQ(store->getInt("coins"), 5);
    EXPECT_EQ(store->getString("Playername"), "Acme");
    EXPECT_EQ(store->getInt("currentVehicle"), 2);
    store.reset();
    fs::remove_all(dir);
  }
}

// The first argument wins when it is an absolute path; unset, empty and relative values all fall
// back to the home directory.
TEST(DataDirectory, FollowsXdgThenHome) {
  using engine::defaultDataDirectory;
  EXPECT_EQ(defaultDataDirectory("/x/data", "/home/p"), fs::path("/x/data/roadline"));
  EXPECT_EQ(defaultDataDirectory(nullptr, "/home/p"), fs::path("/home/p/.local/share/roadline"));
  EXPECT_EQ(defaultDataDirectory("", "/home/p"), fs::path("/home/p/.local/share/roadline"));
  EXPECT_EQ(defaultDataDirectory("relative", "/home/p"), fs::path("/home/p/.local/share/roadline"));
}

TEST(DataDirectory, TemporaryOneGoesAwayWithItsOwner) {
  fs::path path;
  {
    engine::TemporaryDataDirectory temp;
    path = temp.path();
    EXPECT_TRUE(fs::is_directory(path));
    EXPECT_EQ(permissions(path), 0700u);
    fs::create_directories(path / "sub");
    writeBytes(path / "sub" / "roadline.db", "x");
    // After the move both objects are destroyed at the end of the scope, but one directory is to
    // be removed, and by the new owner. The file in a subdirectory makes that removal work through
    // the whole tree.
    engine::TemporaryDataDirectory moved = std::move(temp);
    EXPECT_EQ(moved.path(), path);
  }
  EXPECT_FALSE(fs::exists(path));
}

} // namespace
