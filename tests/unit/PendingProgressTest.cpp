// Progress kept aside in roadline.db-pending by commits that found the file held by the
// journal's fold: the latest whole snapshot reads back, one cut off part way gives the one
// before, an emptied file gives nothing, and a store opened on it shows that progress and hands
// it to the file. The fold's last step never meets a commit: a commit either takes its turn
// and finds the file free, or is told the file is held and waits for nothing.

#include "engine/PendingProgress.h"
#include "engine/DataDirectory.h"
#include "engine/DataDirectoryLock.h"
#include "engine/JournalFolder.h"
#include "engine/SqlitePrefStore.h"

#include "support/StoreTestSupport.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <fstream>

namespace {

namespace fs = std::filesystem;
using engine::PendingProgress;
using engine::PrefValue;
using Values = std::vector<std::pair<std::string, PrefValue>>;
using test::numbered;
using test::RawDatabase;

void keep(PendingProgress& pending, const Values& values) {
  pending.begin();
  for (const auto& [key, value] : values)
    ASSERT_TRUE(pending.add(key, value)) << key;
  pending.keep();
}

// Flips a byte of the slot at offset (as a snapshot cut off by a power cut leaves it).
void damage(const fs::path& file, std::size_t offset) {
  std::fstream io(file, std::ios::in | std::ios::out | std::ios::binary);
  io.seekg(static_cast<std::streamoff>(offset));
  const char byte = static_cast<char>(io.get() ^ 0x5a);
  io.seekp(static_cast<std::streamoff>(offset));
  io.put(byte);
}

class PendingProgressTest : public ::testing::Test {
protected:
  fs::path file() const { return temp.path() / "roadline.db-pending"; }
  engine::TemporaryDataDirectory temp;
};

TEST_F(PendingProgressTest, TheLatestWholeSnapshotReadsBack) {
  const Values first{{"coins", 500}, {"Playername", "Acme"}};
  const Values second{{"coins", 3500}, {"Playername", ""}, {"2_vehicleLock", 1}};
  const Values third{{"coins", -7}, {"AGE", std::string(1000, 'x')}};
  struct Case {
    const char* name;
    int kept;        // snapshots kept, in order first, second, third
    bool cleared;    // then marked empty
    int damagedSlot; // the slot of the latest snapshot cut off, or -1
    std::optional<Values> read;
  };
  const std::vector<Case> cases{
      {"no file", 0, false, -1, std::nullopt},
      {"one", 1, false, -1, first},
      {"two: the later", 2, false, -1, second},
      {"three: the slots take turns", 3, false, -1, third},
      {"emptied", 2, true, -1, std::nullopt},
      {"the latest cut off: the one before", 2, false, 1, first},
      {"the only one cut off: none", 1, false, 0, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(file());
    if (c.kept > 0) {
      auto pending = PendingProgress::open(file());
      ASSERT_TRUE(pending);
      for (int n = 0; n < c.kept; ++n)
        keep(*pending, n == 0 ? first : n == 1 ? second : third);
      if (c.cleared) pending->clear();
    }
    if (c.damagedSlot >= 0) damage(file(), c.damagedSlot * PendingProgress::kSlotBytes + 40);
    EXPECT_EQ(PendingProgress::read(file()), c.read);
    // Opened again, it goes on from the latest: the next snapshot is the one read back.
    if (c.kept > 0) {
      auto again = PendingProgress::open(file());
      ASSERT_TRUE(again);
      keep(*again, {{"frame", 9}});
      EXPECT_EQ(PendingProgress::read(file()), Values({{"frame", 9}}));
    }
  }
}

TEST_F(PendingProgressTest, ASnapshotThatDoesNotFitIsNotKept) {
  auto pending = PendingProgress::open(file());
  ASSERT_TRUE(pending);
  keep(*pending, {{"coins", 1}});
  pending->begin();
  EXPECT_TRUE(pending->add("a", 1));
  EXPECT_FALSE(pending->add("huge", std::string(PendingProgress::kSlotBytes, 'x')));
  EXPECT_FALSE(pending->add("b", 2)); // nothing more once full
  EXPECT_EQ(PendingProgress::read(file()), Values({{"coins", 1}}));
}

// A snapshot left by a run that ended before the next commit: the store shows it over the
// file's values, writes it to the file at the first commit and empties it; a second copy of
// the game, which may not write, shows it too.
TEST_F(PendingProgressTest, AStoreShowsThePendingProgressAndHandsItToTheFile) {
  const fs::path dir = temp.path() / "data";
  {
    auto store = engine::SqlitePrefStore::open(dir, {});
    store->setInt("coins", 500);
    store->setString("Playername", "Acme");
    store->setInt("Unlockedlevels", 2);
  }
  {
    auto pending = PendingProgress::open(dir / "roadline.db-pending");
    ASSERT_TRUE(pending);
    keep(*pending, {{"coins", 3500}, {"Playername", "Acme"}, {"Unlockedlevels", 3}, {"k", 1}});
  }
  for (const bool anotherCopy : {true, false}) {
    SCOPED_TRACE(anotherCopy ? "another copy holds the directory" : "the only copy");
    std::optional<engine::DataDirectoryLock> held;
    if (anotherCopy) held.emplace(engine::DataDirectoryLock::take(dir));
    std::vector<std::string> warnings;
    auto store =
        engine::SqlitePrefStore::open(dir, [&](const std::string& w) { warnings.push_back(w); });
    EXPECT_EQ(store->getInt("coins"), 3500);
    EXPECT_EQ(store->getInt("Unlockedlevels"), 3);
    EXPECT_EQ(store->getInt("k"), 1);
    EXPECT_EQ(store->getString("Playername"), "Acme");
    store->commit();
    EXPECT_EQ(warnings.size(), anotherCopy ? 1u : 0u);
    EXPECT_EQ(PendingProgress::read(dir / "roadline.db-pending").has_value(), anotherCopy);
  }
  RawDatabase raw(dir / "roadline.db");
  EXPECT_EQ(raw.value("SELECT value FROM prefs WHERE key = 'coins'"), "3500");
  EXPECT_EQ(raw.value("SELECT value FROM prefs WHERE key = 'Unlockedlevels'"), "3");
}

// Commits without a pause, as many as it takes for the fold to start the journal again
// twenty times: a commit that takes its turn always finds the file free (a zero busy timeout
// never fails), and one told the file is held returns at once.
TEST_F(PendingProgressTest, ACommitNeverMeetsTheFoldHoldingTheFile) {
  const fs::path dir = temp.path() / "data";
  engine::SqlitePrefStore::open(dir, {}).reset(); // makes the file
  const fs::path file = dir / "roadline.db";
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, "PRAGMA synchronous=NORMAL; PRAGMA wal_autocheckpoint=0", nullptr,
                         nullptr, nullptr),
            SQLITE_OK);
  std::string error;
  auto folder = engine::JournalFolder::start(file, error);
  ASSERT_TRUE(folder) << error;
  int held = 0, busy = 0;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  for (int i = 0; folder->restarts() < 20 && std::chrono::steady_clock::now() < deadline; ++i) {
    engine::JournalFolder::Commit turn(folder.get(), /*wait=*/false);
    if (turn.held()) {
      ++held;
      continue;
    }
    const std::string write = "BEGIN IMMEDIATE; INSERT OR REPLACE INTO prefs VALUES ('" +
                              numbered("k", i % 50) + "', 'string', '" + std::string(2000, 'x') +
                              "'); COMMIT";
    if (sqlite3_exec(db, write.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
      ++busy;
      sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    if (i % 20 == 0) folder->request();
  }
  EXPECT_GE(folder->restarts(), 20u);
  EXPECT_EQ(busy, 0) << "commits that met the fold's lock";
  EXPECT_GT(held, 0) << "no commit came while the fold held the file";
  folder.reset();
  sqlite3_close(db);
}

} // namespace
