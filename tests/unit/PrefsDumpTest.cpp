// --dump-prefs: the stored values of a data directory, sorted, without touching the store.

#include "app/PrefsDump.h"
#include "engine/DataDirectory.h"
#include "engine/PendingProgress.h"
#include "engine/SqlitePrefStore.h"

#include "support/StoreTestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

namespace {

namespace fs = std::filesystem;

// Collects what is written to a FILE* in memory, so a test can read it back as a string. The
// stream allocates and grows the buffer itself, and text() may be called while it is still open.
class Capture {
public:
  Capture() : file_(open_memstream(&buffer_, &size_)) {}
  ~Capture() {
    // The stream may move the buffer until it is closed, so the close comes first; open_memstream
    // leaves freeing the buffer to the caller.
    std::fclose(file_);
    std::free(buffer_);
  }
  Capture(const Capture&) = delete;
  Capture& operator=(const Capture&) = delete;
  std::FILE* file() { return file_; }
  std::string text() {
    // Only a flush or a close brings buffer_ and size_ up to date; without this the text could be
    // stale.
    std::fflush(file_);
    return std::string(buffer_, size_);
  }

private:
  char* buffer_ = nullptr;
  std::size_t size_ = 0;
  // Declared last because members are initialised in declaration order: placed first,
  // open_memstream would run before the null and zero initialisers, which would then overwrite
  // what it stored.
  std::FILE* file_;
};

struct DumpResult {
  int code;
  std::string out;
  std::string err;
};

DumpResult dump(const fs::path& dir) {
  Capture out, err;
  // Runs in this process. The result gets copies of both texts, since the captures free their
  // buffers on return.
  const int code = app::dumpPrefs(dir, out.file(), err.file());
  return {code, out.text(), err.text()};
}

TEST(PrefsDump, PrintsEveryValueSortedByKey) {
  engine::TemporaryDataDirectory temp;
  auto store = engine::SqlitePrefStore::open(temp.path(), {});
  store->setInt("coins", 500);
  store->setString("Playername", "Acme Travel = fast");
  store->setString("AGE", "23");
  store->setString("0_vehicleCurrentCountry", "pak");
  store->setInt("12_vehicleLock", 1);
  store->setInt("Unlockedlevels", -2);
  store->commit();
  // Set after the commit while the store stays open, so it must be missing from the dump.
  store->setInt("uncommitted", 1);

  // The game is still running: the dump reads what it has committed.
  const auto result = dump(temp.path());
  EXPECT_EQ(result.code, 0);
  // Keys sort by byte value: digits, then capitals, then small letters, which puts coins last. The
  // equals sign inside the value of Playername is printed as it is.
  EXPECT_EQ(result.out, "0_vehicleCurrentCountry = pak\n"
                        "12_vehicleLock = 1\n"
                        "AGE = 23\n"
                        "Playername = Acme Travel = fast\n"
                        "Unlockedlevels = -2\n"
                        "coins = 500\n");
  EXPECT_EQ(result.err, "");
}

// A frame that found the file held kept its progress aside: the dump shows it, as the game would.
TEST(PrefsDump, ShowsProgressKeptAsideOverTheFile) {
  engine::TemporaryDataDirectory temp;
  {
    auto store = engine::SqlitePrefStore::open(temp.path(), {});
    store->setInt("coins", 500);
    store->setString("AGE", "23");
  }
  {
    auto pending = engine::PendingProgress::open(temp.path() / "roadline.db-pending");
    ASSERT_TRUE(pending);
    // One frame kept aside: begin, the values, then keep. coins is 500 in the file and 3500 here,
    // so 3500 wins; AGE is in both and must be printed once; oneTIme exists only here.
    pending->begin();
    ASSERT_TRUE(pending->add("coins", 3500));
    ASSERT_TRUE(pending->add("AGE", "23"));
    ASSERT_TRUE(pending->add("oneTIme", 1));
    pending->keep();
  }
  const auto result = dump(temp.path());
  EXPECT_EQ(result.code, 0);
  EXPECT_EQ(result.out, "AGE = 23\n"
                        "coins = 3500\n"
                        "oneTIme = 1\n");
}

// What the store holds reaches the terminal escaped: an escape sequence in a stored name would
// clear the screen or retitle the window, U+202E would turn the rest of the line round.
TEST(PrefsDump, StoredTextsReachTheTerminalEscaped) {
  const struct {
    std::string stored;
    std::string printed;
  } cases[] = {
      {"\x1b]0;owned\x07\x1b[2J", "\\x1B]0;owned\\x07\\x1B[2J"},
      {"\xc2\x9b"
       "2J and \xe2\x80\xae"
       "desrever",
       "\\u009B2J and \\u202Edesrever"},
      {"two\nlines\tand\\", "two\\nlines\\tand\\\\"},
      {"\x9b"
       "2J, a lone byte",
       "\\x9B2J, a lone byte"},
      {std::string("Acme\0Bus", 8), "Acme\\x00Bus"},
      {"Ayşe Gül 东京", "Ayşe Gül 东京"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.printed);
    engine::TemporaryDataDirectory temp;
    {
      auto store = engine::SqlitePrefStore::open(temp.path(), {});
      store->setString("Playername", c.stored);
      store->setString("key\x1b[1m", "1");
    }
    const auto result = dump(temp.path());
    EXPECT_EQ(result.out, "Playername = " + c.printed + "\nkey\\x1B[1m = 1\n");
  }
}

TEST(PrefsDump, NoStoreIsAnErrorAndCreatesNothing) {
  engine::TemporaryDataDirectory temp;
  // Covers a directory that exists but is empty, and one that does not exist.
  for (const fs::path& dir : {temp.path(), temp.path() / "missing"}) {
    SCOPED_TRACE(dir);
    const auto result = dump(dir);
    EXPECT_EQ(result.code, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_NE(result.err.find(dir.string()), std::string::npos) << result.err;
  }
  // Holds only if neither a database nor the missing directory was made.
  EXPECT_TRUE(fs::is_empty(temp.path()));
}

TEST(PrefsDump, BrokenStoreIsReportedAndLeftAlone) {
  engine::TemporaryDataDirectory temp;
  const fs::path file = temp.path() / "roadline.db";
  const std::string garbage(2000, 'z');
  std::ofstream(file, std::ios::binary) << garbage;

  const auto result = dump(temp.path());
  EXPECT_EQ(result.code, 1);
  EXPECT_NE(result.err.find(file.string()), std::string::npos) << result.err;
  std::ifstream in(file, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), garbage);
  // One entry means no journal, index or renamed copy appeared beside the file.
  EXPECT_EQ(std::distance(fs::directory_iterator(temp.path()), fs::directory_iterator()), 1);
}

TEST(PrefsDump, ReadsAStoreInAReadOnlyDirectory) {
  // As a normal exit leaves it (no journal), and as a kill leaves it, with the journal's index
  // gone too: the dump needs to write nothing beside the file.
  for (const bool crashed : {false, true}) {
    SCOPED_TRACE(crashed ? "after a crash" : "after a normal exit");
    engine::TemporaryDataDirectory temp;
    const fs::path dir = temp.path() / "data";
    {
      auto store = engine::SqlitePrefStore::open(dir, {});
      store->setInt("coins", 3500);
      store->setString("Playername", "Acme Travel");
    }
    if (crashed) {
      test::RawDatabase raw(dir / "roadline.db");
      // This row stays in the journal, so the dump shows late only if it reads the journal as well
      // as the file.
      raw.exec("INSERT INTO prefs VALUES ('late', 'integer', 7)");
      raw.noCheckpointOnClose();
    }
    fs::remove(dir / "roadline.db-shm");
    // Permission bits do not stop root, so the files go to an ordinary user and the child runs as
    // one. Read and execute on the directory still allow listing and opening, but no new files.
    test::giveToTestUser(temp.path());
    fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
    const auto listing = [&] {
      std::vector<std::string> names;
      for (const auto& entry : fs::directory_iterator(dir))
        names.push_back(entry.path().filename().string());
      std::sort(names.begin(), names.end());
      return names;
    };
    const auto before = listing();
    const auto child = test::inChild(
        [&](std::string& out) {
          const auto result = dump(dir);
          out = std::to_string(result.code) + "\n" + result.out + result.err;
        },
        /*unprivileged=*/true);
    EXPECT_EQ(child.out,
              std::string("0\n") + (crashed ? "Playername = Acme Travel\ncoins = 3500\n"
                                              "late = 7\n"
                                            : "Playername = Acme Travel\ncoins = 3500\n"));
    EXPECT_EQ(listing(), before);
    fs::permissions(dir, fs::perms::owner_all);
  }
}

} // namespace
