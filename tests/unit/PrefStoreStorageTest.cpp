// Stored progress on storage that cannot be written, tables written by a newer version,
// first launches at the same moment, and a journal under endless commits: the player's
// progress is shown, nothing of the file is lost, and the journal stays bounded.

#include "engine/DataDirectory.h"
#include "engine/MemoryPrefStore.h"
#include "engine/SqlitePrefStore.h"

#include "support/StoreTestSupport.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <sstream>
#include <thread>

namespace {

namespace fs = std::filesystem;

using test::numbered;

using test::RawDatabase;
using test::readBytes;

bool contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

class StoreOnOddStorage : public ::testing::Test {
protected:
  fs::path file() const { return dir / "roadline.db"; }

  // The progress a player has, as a normal run leaves it.
  void storeProgress() {
    // No commit is called here: the values reach the file when the store is destroyed at the end
    // of the function.
    auto store = engine::SqlitePrefStore::open(dir, {});
    store->setInt("coins", 3500);
    store->setString("Playername", "Acme Travel");
    store->setInt("2_vehicleLock", 1);
  }
  // A last write still in the journal, as a run killed after its commit leaves it.
  void leaveJournal() {
    // The table must exist already, so storeProgress() comes first. Closing the last connection
    // would normally fold the journal into the file; with that turned off, the row stays in
    // roadline.db-wal alone.
    RawDatabase raw(file());
    raw.exec("INSERT INTO prefs VALUES ('late', 'integer', 7)");
    raw.noCheckpointOnClose();
  }

  engine::TemporaryDataDirectory temp;
  // Declared after temp because its initialiser reads temp.path(). The store gets a directory of
  // its own below the temporary one, so a test can delete it or take its permissions away and
  // start again.
  fs::path dir = temp.path() / "data";
};

// What a store opened in a child shows, one "name=value" a line, then its warnings.
std::string describeStore(engine::ProgressStore& store, const std::vector<std::string>& warnings) {
  std::ostringstream out;
  // The default of -1 for "late" tells a missing row from a stored value. The order and spelling
  // of these lines are compared as one string by the test.
  out << "coins=" << store.getInt("coins") << "\nname=" << store.getString("Playername")
      << "\nlock=" << store.getInt("2_vehicleLock") << "\nlate=" << store.getInt("late", -1)
      << "\n";
  for (const auto& w : warnings)
    out << "warn: " << w << "\n";
  return out.str();
}

void limitFileSize(rlim_t bytes) {
  // A write past the limit raises SIGXFSZ, which ends the process by default. Ignored, the write
  // fails with an error instead, much as on a full disk.
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit limit{};
  ::getrlimit(RLIMIT_FSIZE, &limit);
  // Just the soft limit changes. The hard limit stays as it was, so a later call can raise the
  // soft one again.
  limit.rlim_cur = bytes;
  ::setrlimit(RLIMIT_FSIZE, &limit);
}

// Each case builds a fresh store, spoils its storage, and opens it in a child process, because a
// file size limit or dropped privileges would otherwise stay with the test process. The parent
// then judges the child's printed text and the files left behind.
TEST_F(StoreOnOddStorage, StoreThatCannotBeWrittenStillShowsTheProgress) {
  struct Case {
    const char* what;
    bool crashed;           // a journal with the last write was left behind
    bool removeIndex;       // ... without the -shm index beside it
    bool readOnlyDirectory; // the data directory is read-only
    bool readOnlyFiles;     // the store's files are read-only
    rlim_t fileSizeLimit;   // 0: none; else a "full disk"
  };
  const std::vector<Case> cases{
      {"read-only directory", false, false, true, false, 0},
      {"read-only file", false, false, false, true, 0},
      {"read-only directory and files after a crash", true, false, true, true, 0},
      {"read-only directory after a crash, without the index", true, true, true, true, 0},
      {"full disk", false, false, false, false, 1000},
      {"full disk after a crash", true, false, false, false, 1000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(dir);
    storeProgress();
    if (c.crashed) leaveJournal();
    // To read a journal SQLite needs its -shm index, and would create a missing one; the read-only
    // directory of this case forbids that.
    if (c.removeIndex) fs::remove(dir / "roadline.db-shm");
    test::giveToTestUser(temp.path());
    if (c.readOnlyFiles)
      for (const auto& entry : fs::directory_iterator(dir))
        fs::permissions(entry.path(), fs::perms::owner_read);
    if (c.readOnlyDirectory) fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
    // Read after all the preparation, so a difference later can only come from the child's run.
    const std::string before = readBytes(file());
    const std::string journalBefore = readBytes(dir / "roadline.db-wal");

    const bool fullDisk = c.fileSizeLimit > 0;
    // Root ignores permission bits, so the read-only cases need an unprivileged child. The file
    // size limit binds root too, so the full-disk cases keep their privileges.
    const auto child = test::inChild(
        [&](std::string& out) {
          if (fullDisk) limitFileSize(c.fileSizeLimit);
          std::vector<std::string> warnings;
          engine::SqlitePrefStore::Options options;
          // With no wait between attempts, the commit made straight after the limit is lifted can
          // already try to save again.
          options.retryEvery = std::chrono::milliseconds(0);
          auto store = engine::SqlitePrefStore::open(
              dir, [&](const std::string& w) { warnings.push_back(w); }, options);
          out += describeStore(*store, warnings);
          // Changed only after the first description, which therefore shows what was stored and
          // not this run's own value.
          store->setInt("coins", 4000);
          store->commit();
          if (fullDisk) {
            // The disk has room again: the next commit saves.
            limitFileSize(RLIM_INFINITY);
            store->setString("AGE", "41");
            store->commit();
          }
          // The whole warning list is printed again, so a warning given once stands twice in the
          // output. The check for a single warning relies on this: the second "warn: " must also
          // be the last copy of the first warning.
          out += describeStore(*store, warnings);
        },
        /*unprivileged=*/!fullDisk);
    ASSERT_TRUE(WIFEXITED(child.status)) << child.out;
    // Permissions are given back before the store is opened again below, and before the next case
    // deletes the directory.
    fs::permissions(dir, fs::perms::owner_all);
    for (const auto& entry : fs::directory_iterator(dir))
      fs::permissions(entry.path(), fs::perms::owner_read | fs::perms::owner_write);

    // Everything before the first warning is the child's first description. After a crash it must
    // include late=7, which at that point is held only in the journal.
    const std::string shown = child.out.substr(0, child.out.find("warn: "));
    EXPECT_EQ(shown, std::string("coins=3500\nname=Acme Travel\nlock=1\nlate=") +
                         (c.crashed ? "7" : "-1") + "\n")
        << child.out;
    const auto first = child.out.find("warn: ");
    ASSERT_NE(first, std::string::npos) << child.out;
    const std::string warning = child.out.substr(first, child.out.find('\n', first) - first);
    EXPECT_TRUE(contains(warning, file().string())) << warning;
    EXPECT_TRUE(contains(warning, "showing the progress stored there")) << warning;
    if (fullDisk) {
      EXPECT_TRUE(contains(warning, "saving is retried")) << warning;
      EXPECT_TRUE(contains(child.out, "warn: progress is saved to " + file().string() + " again"))
          << child.out;
    } else {
      EXPECT_TRUE(contains(warning, "changes made in this run will not be kept")) << warning;
      // Said once, however many commits came after.
      EXPECT_EQ(child.out.find("warn: ", first + 1), child.out.rfind(warning)) << child.out;
      EXPECT_EQ(readBytes(file()), before);
      EXPECT_EQ(readBytes(dir / "roadline.db-wal"), journalBefore);
    }

    // Nothing stored was lost; the run's changes were kept only where the disk had room.
    auto store = engine::SqlitePrefStore::open(dir, {});
    // On the full disk 4000 was set before the commit that failed, yet the later commit saves it
    // together with AGE: a failed commit must keep its changes pending. In the read-only cases the
    // old 3500 remains and AGE was never stored.
    EXPECT_EQ(store->getInt("coins"), fullDisk ? 4000 : 3500);
    EXPECT_EQ(store->getString("AGE"), fullDisk ? "41" : "");
    EXPECT_EQ(store->getString("Playername"), "Acme Travel");
    EXPECT_EQ(store->getInt("late", -1), c.crashed ? 7 : -1);
  }
}

// Each shape is created by hand, filled, then used through the store as a normal run would. The
// store must work by column name, since the order, the number of columns and the primary key all
// differ between the shapes.
TEST_F(StoreOnOddStorage, TablesOfANewerShapeAreReadWrittenAndKept) {
  struct Shape {
    const char* what;
    const char* create;
  };
  const std::vector<Shape> shapes{
      {"one column more",
       "CREATE TABLE prefs (key TEXT NOT NULL PRIMARY KEY, type TEXT NOT NULL, value NOT NULL, "
       "synced INTEGER NOT NULL DEFAULT 0) WITHOUT ROWID"},
      {"no primary key", "CREATE TABLE prefs (key TEXT, type TEXT, value)"},
      {"no primary key, columns in another order",
       "CREATE TABLE prefs (value, note TEXT, key TEXT NOT NULL, type TEXT NOT NULL)"},
  };
  for (const Shape& shape : shapes) {
    SCOPED_TRACE(shape.what);
    fs::remove_all(dir);
    fs::create_directories(dir);
    {
      RawDatabase raw(file());
      raw.exec(shape.create);
      raw.exec("INSERT INTO prefs (key, type, value) VALUES ('coins', 'integer', 900), "
               "('Playername', 'string', 'Acme')");
      raw.exec("CREATE TABLE cloud (token TEXT); INSERT INTO cloud VALUES ('abc')");
    }
    // The expectations follow from the text of the statement: only the first shape has "synced",
    // and the other two have no "PRIMARY". A new shape must fit these searches or bring its own
    // flag.
    const bool extra = std::string(shape.create).find("synced") != std::string::npos;
    if (extra) RawDatabase(file()).exec("UPDATE prefs SET synced = 5 WHERE key = 'coins'");
    const bool noKey = std::string(shape.create).find("PRIMARY") == std::string::npos;
    // Without a primary key a key can be there twice; the later row is the newer.
    if (noKey)
      RawDatabase(file()).exec(
          "INSERT INTO prefs (key, type, value) VALUES ('Playername', 'string', 'Acme Bus')");

    std::vector<std::string> warnings;
    {
      auto store =
          engine::SqlitePrefStore::open(dir, [&](const std::string& w) { warnings.push_back(w); });
      // open() returns a ProgressStore, which may be of another kind; the cast proves that this
      // one really works on the file.
      ASSERT_NE(dynamic_cast<engine::SqlitePrefStore*>(store.get()), nullptr);
      EXPECT_EQ(store->getInt("coins"), 900);
      EXPECT_EQ(store->getString("Playername"), noKey ? "Acme Bus" : "Acme");
      store->setInt("coins", 3900);
      store->setString("Playername", "Acme Lines");
      // This key has no row yet, so it tests inserting, while the two before it test changing rows
      // that exist.
      store->setInt("oneTIme", 1);
    }
    EXPECT_TRUE(warnings.empty()) << testing::PrintToString(warnings);
    // An empty directory would let the loop below pass without looking at a single name.
    EXPECT_TRUE(fs::directory_iterator(dir) != fs::directory_iterator());
    for (const auto& entry : fs::directory_iterator(dir))
      EXPECT_FALSE(contains(entry.path().filename().string(), "broken")) << entry.path();

    auto store = engine::SqlitePrefStore::open(dir, {});
    EXPECT_EQ(store->getInt("coins"), 3900);
    EXPECT_EQ(store->getString("Playername"), "Acme Lines");
    EXPECT_EQ(store->getInt("oneTIme"), 1);
    // Closed first, so that everything the store held is in the database before the raw connection
    // looks.
    store.reset();
    RawDatabase raw(file());
    EXPECT_EQ(raw.value("SELECT token FROM cloud"), "abc");
    // Saving must not delete the older duplicate: both rows are still there, although the store
    // showed one value for the key.
    EXPECT_EQ(raw.value("SELECT count(*) FROM prefs WHERE key = 'Playername'"), noKey ? "2" : "1");
    if (extra) {
      // The column's default is 0, so a row that was replaced instead of updated would have lost
      // the 5.
      EXPECT_EQ(raw.value("SELECT synced FROM prefs WHERE key = 'coins'"), "5");
    }
  }
}

TEST_F(StoreOnOddStorage, FirstLaunchesAtTheSameMomentSaveOneCopyAndTellTheOthers) {
  constexpr int kTrials = 50;
  constexpr int kCopies = 4;
  for (int trial = 0; trial < kTrials; ++trial) {
    fs::remove_all(dir);
    // The copies wait at a gate and start together.
    int gate[2];
    ASSERT_EQ(::pipe(gate), 0);
    std::vector<test::RunningChild> copies;
    for (int i = 0; i < kCopies; ++i)
      copies.push_back(test::startChild([&, i](std::string& out) {
        ::close(gate[1]);
        char go = 0;
        if (::read(gate[0], &go, 1) != 1) out += "no start\n";
        std::vector<std::string> warnings;
        auto store = engine::SqlitePrefStore::open(
            dir, [&](const std::string& w) { warnings.push_back(w); });
        if (!dynamic_cast<engine::SqlitePrefStore*>(store.get())) out += "not on disk\n";
        // A frame's commit, and the one on the way out.
        store->setInt(numbered("copy", i), i + 1);
        store->commit();
        store.reset();
        for (const auto& w : warnings)
          out += "warn: " + w + "\n";
      }));
    ::close(gate[0]);
    const std::string go(kCopies, 'g');
    ASSERT_EQ(::write(gate[1], go.data(), go.size()), static_cast<ssize_t>(go.size()));
    ::close(gate[1]);
    std::vector<test::ChildResult> results;
    for (auto& copy : copies)
      results.push_back(test::finish(copy));
    // One copy at a time owns the directory: each copy either saved without a word or was
    // told that another one is using it, and kept nothing.
    auto store = engine::SqlitePrefStore::open(dir, {});
    int saved = 0;
    for (int i = 0; i < kCopies; ++i) {
      const std::string& out = results[static_cast<std::size_t>(i)].out;
      if (store->getInt(numbered("copy", i)) == i + 1) {
        ++saved;
        ASSERT_EQ(out, "") << "trial " << trial << ", copy " << i;
      } else {
        // Before the first copy made the file there is nothing to read: memory only.
        std::string said = out;
        if (said.starts_with("not on disk\n")) said.erase(0, 12);
        ASSERT_EQ(said.rfind("warn: another copy of the game is using " + dir.string() + ";", 0),
                  0u)
            << out << "trial " << trial << ", copy " << i;
        ASSERT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << out;
      }
    }
    ASSERT_GE(saved, 1) << "trial " << trial;
  }
}

std::uintmax_t sizeOf(const fs::path& file) {
  std::error_code error;
  const auto size = fs::file_size(file, error);
  // A missing file counts as 0 bytes, so the journal can be measured whether or not it exists at
  // that moment.
  return error ? 0 : size;
}

TEST_F(StoreOnOddStorage, JournalStaysBoundedUnderCommitsWithoutAPause) {
  auto store = engine::SqlitePrefStore::open(dir, {});
  std::uintmax_t largest = 0;
  constexpr int kCommits = 100000;
  for (int i = 0; i < kCommits; ++i) {
    // The names repeat after 1000 commits, so the table stays small while the journal gets new
    // pages with each commit.
    store->setInt(numbered("key", i % 1000), i);
    store->commit();
    if (i % 500 == 0) largest = std::max(largest, sizeOf(dir / "roadline.db-wal"));
  }
  // The commit path folds at 16 MiB when the background never finds a pause.
  EXPECT_LE(largest, (16u << 20) + (1u << 20));
  // Guards the upper bound: with a wrong file name sizeOf() would return 0 each time and the limit
  // would hold for nothing.
  EXPECT_GT(largest, 0u);
  store.reset();
  auto again = engine::SqlitePrefStore::open(dir, {});
  // The last round has i = 99999, and 99999 % 1000 = 999, so key999 must hold the very last value.
  EXPECT_EQ(again->getInt("key999"), kCommits - 1);
  EXPECT_EQ(RawDatabase(file()).value("PRAGMA integrity_check"), "ok");
}

TEST_F(StoreOnOddStorage, JournalIsFoldedInTheBackgroundOffTheCommitPath) {
  engine::SqlitePrefStore::Options options;
  // The background may fold from 64 KiB on, while the limit for the commit path is put at 64 MiB,
  // far above what this test writes. A fold seen here must then come from the background.
  options.journal.foldBytes = 64 << 10;
  options.journal.limitBytes = 64 << 20;
  auto store = engine::SqlitePrefStore::open(dir, {}, options);
  auto& sqlite = dynamic_cast<engine::SqlitePrefStore&>(*store);
  const auto fileBefore = sizeOf(file());
  // 40 frames of 20 keys give 800 different rows with 200 characters each, 160000 in all, well
  // past the 64 KiB threshold.
  for (int frame = 0; frame < 40; ++frame) {
    for (int k = 0; k < 20; ++k)
      store->setString(numbered("key", frame * 20 + k), std::string(200, 'x'));
    store->commit();
  }
  EXPECT_GT(sizeOf(dir / "roadline.db-wal"), 64u << 10);
  // No call on this thread: the folder folds by itself.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (sqlite.backgroundFolds() == 0 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  // Folding moves pages from the journal into the database file, so growth there shows that the
  // work was done and not merely counted.
  EXPECT_GT(sizeOf(file()), fileBefore);
  EXPECT_GE(sqlite.backgroundFolds(), 1u);
  EXPECT_EQ(sqlite.commitFolds(), 0u);
  store.reset();
  EXPECT_EQ(RawDatabase(file()).count(), 800);
}

} // namespace
