// Small faults found by probing: web addresses opened leave no zombie process, a run without
// HOME never puts progress in the current directory, and a countdown of any length prints a
// sane text.

#include "app/PrefsDump.h"
#include "engine/AppDevice.h"
#include "engine/DataDirectory.h"
#include "engine/Journal.h"
#include "engine/MemoryPrefStore.h"
#include "engine/SqlitePrefStore.h"
#include "engine/WebOpener.h"
#include "level/LevelFrame.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <sstream>
#include <thread>

namespace {

namespace fs = std::filesystem;

// Children of this process that have ended and were never waited for.
int zombieChildren() {
  // Reads each process's stat line under /proc, so this count works on Linux only. It never waits
  // for a child itself, which would remove the very zombies it looks for.
  int zombies = 0;
  const std::string self = std::to_string(::getpid());
  for (const auto& entry : fs::directory_iterator("/proc")) {
    std::ifstream stat(entry.path() / "stat");
    std::string line;
    // Entries that are not processes, and processes that vanish during the scan, give no line and
    // are skipped.
    if (!std::getline(stat, line)) continue;
    // pid (comm) state ppid ...: comm may hold blanks, so read after the last ')'.
    const auto close = line.rfind(')');
    if (close == std::string::npos) continue;
    // For "812 (a b) Z 77 ..." the rest is " Z 77 ...", so state reads "Z" and parent "77".
    std::istringstream rest(line.substr(close + 1));
    std::string state, parent;
    rest >> state >> parent;
    zombies += state == "Z" && parent == self;
  }
  return zombies;
}

TEST(WebOpener, OpenedAddressesLeaveNoZombie) {
  engine::TemporaryDataDirectory temp;
  const fs::path opener = temp.path() / "xdg-open";
  std::ofstream(opener) << "#!/bin/sh\ntouch \"$0.$$\"\n";
  fs::permissions(opener, fs::perms::owner_all);
  // Copied into a string because the pointer from getenv may no longer hold the old value after
  // setenv.
  const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
  ::setenv("PATH", (temp.path().string() + ":" + oldPath).c_str(), 1);
  // Zombies left by earlier tests in this process are part of the baseline, not failures here.
  const int before = zombieChildren();
  for (int i = 0; i < 5; ++i)
    EXPECT_TRUE(engine::openInBrowser("https://example.com/privacy"));
  ::setenv("PATH", oldPath.c_str(), 1);

  // Every opener ran and, once it ended, was reaped.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // The dot in the prefix keeps the script "xdg-open" itself out of the count.
  const auto ran = [&] {
    int n = 0;
    for (const auto& entry : fs::directory_iterator(temp.path()))
      n += entry.path().filename().string().starts_with("xdg-open.");
    return n;
  };
  // A script writes its file before it exits, so five files alone don't show that the children
  // were reaped; both conditions are polled, for ten seconds at most.
  while ((ran() < 5 || zombieChildren() > before) && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(ran(), 5);
  EXPECT_EQ(zombieChildren(), before);
}

// A relative home is passed over for the account's home, since it would resolve against the
// current directory. With neither, the result is an empty path, which the stores below take as "no
// directory".
TEST(DataDirectory, WithoutHomeTheAccountsHomeNeverTheCurrentDirectory) {
  using engine::defaultDataDirectory;
  EXPECT_EQ(defaultDataDirectory(nullptr, nullptr, "/home/acct"),
            fs::path("/home/acct/.local/share/roadline"));
  EXPECT_EQ(defaultDataDirectory(nullptr, "relative", "/home/acct"),
            fs::path("/home/acct/.local/share/roadline"));
  EXPECT_EQ(defaultDataDirectory(nullptr, nullptr, nullptr), fs::path());

  // With no directory at all, nothing is read from or written to the current one.
  engine::TemporaryDataDirectory temp;
  // The current directory belongs to the whole process, so it is saved here and put back at the
  // end.
  const fs::path here = fs::current_path();
  fs::current_path(temp.path());
  {
    // Planted as bait: a store that fell back to the current directory would read 777 coins
    // instead of 0. The inner scope closes it before the entries are counted.
    auto planted = engine::SqlitePrefStore::open(temp.path(), {});
    planted->setInt("coins", 777);
  }
  const auto entries = [&] {
    return std::distance(fs::directory_iterator(temp.path()), fs::directory_iterator());
  };
  const auto before = entries();
  std::vector<std::string> warnings;
  auto store =
      engine::SqlitePrefStore::open({}, [&](const std::string& w) { warnings.push_back(w); });
  EXPECT_NE(dynamic_cast<engine::MemoryPrefStore*>(store.get()), nullptr);
  EXPECT_EQ(store->getInt("coins"), 0);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("there is no data directory"), std::string::npos) << warnings[0];
  // Writing, committing and closing are all exercised, as any of them could create a file; the
  // entry count at the end must be unchanged.
  store->setInt("coins", 5);
  store->commit();
  store.reset();

  char* text = nullptr;
  std::size_t size = 0;
  // The buffer and size are dependable only after fclose or fflush, so they are read after both
  // streams are closed, and the caller must free the buffers.
  std::FILE* out = open_memstream(&text, &size);
  char* errText = nullptr;
  std::size_t errSize = 0;
  std::FILE* err = open_memstream(&errText, &errSize);
  EXPECT_EQ(app::dumpPrefs({}, out, err), 1);
  std::fclose(out);
  std::fclose(err);
  EXPECT_EQ(std::string(text, size), "");
  EXPECT_NE(std::string(errText, errSize).find("there is no data directory"), std::string::npos);
  std::free(text);
  std::free(errText);
  EXPECT_EQ(entries(), before);
  fs::current_path(here);
}

// An opener that starts but ends in failure (no browser, or one that will not start) is
// reported to the game once, after it ends; one that succeeds is not.
TEST(WebOpener, AnOpenerThatFailsIsReportedOnce) {
  engine::TemporaryDataDirectory temp;
  const fs::path opener = temp.path() / "xdg-open";
  const fs::path succeeded = temp.path() / "succeeded";
  // Addresses containing "ok" leave a marker file and exit 0; others exit with 3, so one script
  // plays both outcomes.
  std::ofstream(opener) << "#!/bin/sh\ncase \"$1\" in *ok*) touch \"" << succeeded.string()
                        << "\"; exit 0;; esac\nexit 3\n";
  fs::permissions(opener, fs::perms::owner_all);
  const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
  ::setenv("PATH", (temp.path().string() + ":" + oldPath).c_str(), 1);
  engine::Journal journal;
  engine::AppDevice device(journal, 1);
  device.openUrl("https://example.com/ok");
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!fs::exists(succeeded) && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  // The marker appears just before the script exits, so a short pause gives its exit status time
  // to be collected before checking that no failure was reported.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_FALSE(device.takeOpenFailure());
  device.openUrl("https://example.com/privacy");
  ::setenv("PATH", oldPath.c_str(), 1);
  bool reported = false;
  // The deadline is the one set before the first wait, so both waits share ten seconds.
  while (!reported && std::chrono::steady_clock::now() < deadline) {
    reported = device.takeOpenFailure();
    if (!reported) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_TRUE(reported);
  // Taking the report clears it, so a second call returns false.
  EXPECT_FALSE(device.takeOpenFailure());
}

// 125 seconds is 2 x 60 + 5, hence "02:05". Converting a float too large for the integer type is
// undefined in C++, so huge and infinite times need limiting before they are split.
TEST(Countdown, AnyLevelTimePrintsMinutesAndSeconds) {
  EXPECT_EQ(levelframe::countdown(125.0f).text, "02:05");
  for (const float huge :
       {1e30f, std::numeric_limits<float>::max(), std::numeric_limits<float>::infinity()}) {
    SCOPED_TRACE(huge);
    const auto c = levelframe::countdown(huge);
    EXPECT_GE(c.minutes, 0);
    EXPECT_GE(c.seconds, 0);
    EXPECT_LT(c.seconds, 60);
    EXPECT_FALSE(c.text.empty());
  }
  // Overtime is carried by the flag and the leading minus sign, while the minutes stay
  // non-negative.
  const auto over = levelframe::countdown(-1e30f);
  EXPECT_TRUE(over.overtime);
  EXPECT_GE(over.minutes, 0);
  EXPECT_EQ(over.text.front(), '-');
  // NaN compares false with everything, so range checks alone may let it through; it must print as
  // zero.
  EXPECT_EQ(levelframe::countdown(std::numeric_limits<float>::quiet_NaN()).text, "00:00");
}

} // namespace
