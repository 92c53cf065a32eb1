// The game headless, writing progress every frame, killed with SIGKILL at random moments a
// hundred times: after each kill the store opens without a word, passes SQLite's integrity
// check, and holds every value of every frame that had ended, each frame whole. Once with the
// journal folded as the game folds it, once folded every few frames, so that many commits find
// the file held by the fold and keep their frame aside (roadline.db-pending) instead.

#include "engine/ClassRegistry.h"
#include "engine/DataDirectory.h"
#include "engine/RecordingBackends.h"
#include "engine/Runtime.h"
#include "engine/SceneSource.h"
#include "engine/SqlitePrefStore.h"

#include "platform/Behaviour.h"
#include "platform/PrefStore.h"
#include "support/StoreTestSupport.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>

#include <chrono>
#include <random>
#include <thread>

namespace {

namespace fs = std::filesystem;

using test::numbered;

constexpr int kKeys = 50;

std::string note(int frame) {
  return std::string(100 + frame % 400, static_cast<char>('a' + frame % 26));
}

// Each frame writes its number, one of 50 keys and a note whose length it sets: a frame that
// was committed shows whole in every one of them.
class ProgressWriter : public Behaviour {
public:
  void tick() override {
    const int frame = prefs().getInt("frame") + 1;
    prefs().setInt("frame", frame);
    prefs().setInt(numbered("k", frame % kKeys), frame);
    prefs().setString("note", note(frame));
  }
};

// Runs frames until killed, telling the pipe the number of each frame that has ended.
[[noreturn]] void writeUntilKilled(const fs::path& dir, int tell,
                                   const engine::SqlitePrefStore::Options& options) {
  auto store = engine::SqlitePrefStore::open(
      dir, [](const std::string&) { ::_exit(3); }, options);
  engine::ClassRegistry registry;
  engine::CodeSceneSource scenes;
  scenes.add("Writer",
             [](engine::Scene& scene) { scene.create("Writer").addBehaviour<ProgressWriter>(); });
  engine::RecordingBackends backends;
  engine::Runtime runtime(scenes, *store, registry, backends.backends());
  if (!runtime.begin()) ::_exit(4);
  for (;;) {
    runtime.runFrame(1.0 / 60.0);
    const int ended = store->getInt("frame");
    if (::write(tell, &ended, sizeof ended) != sizeof ended) ::_exit(5);
  }
}

void killAHundredTimes(const engine::SqlitePrefStore::Options& options) {
  engine::TemporaryDataDirectory temp;
  const fs::path dir = temp.path() / "data";
  std::mt19937 random(20260101);
  int lastEnded = 0;
  for (int kill = 0; kill < 100; ++kill) {
    SCOPED_TRACE("kill " + std::to_string(kill));
    int fds[2];
    ASSERT_EQ(::pipe2(fds, O_CLOEXEC), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(fds[0]);
      writeUntilKilled(dir, fds[1], options);
    }
    ::close(fds[1]);
    // Reads what the child says for a random while, then kills it mid-frame, wherever it is.
    const auto drain = [&](int waitMs) {
      pollfd p{fds[0], POLLIN, 0};
      while (::poll(&p, 1, waitMs) > 0) {
        int ended = 0;
        if (::read(fds[0], &ended, sizeof ended) != sizeof ended) break;
        lastEnded = std::max(lastEnded, ended);
        waitMs = 0;
      }
    };
    const auto until =
        std::chrono::steady_clock::now() +
        std::chrono::microseconds(std::uniform_int_distribution<int>(2000, 40000)(random));
    while (std::chrono::steady_clock::now() < until)
      drain(1);
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    drain(0);
    ::close(fds[0]);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;

    EXPECT_EQ(test::RawDatabase(dir / "roadline.db").value("PRAGMA integrity_check"), "ok");
    std::vector<std::string> warnings;
    auto store =
        engine::SqlitePrefStore::open(dir, [&](const std::string& w) { warnings.push_back(w); });
    ASSERT_TRUE(warnings.empty()) << warnings[0];
    const int frame = store->getInt("frame");
    ASSERT_GE(frame, lastEnded);
    EXPECT_EQ(store->getString("note"), frame > 0 ? note(frame) : "");
    for (int k = 0; k < kKeys; ++k) {
      const int latest = frame - ((frame - k) % kKeys + kKeys) % kKeys;
      EXPECT_EQ(store->getInt(numbered("k", k), 0), latest > 0 ? latest : 0)
          << "key k" << k << " at frame " << frame;
    }
  }
  EXPECT_GT(lastEnded, 100) << "the runs wrote too little to tell";
}

TEST(ProgressCrash, KilledAHundredTimesLosesNoFrameThatEnded) {
  killAHundredTimes({});
}

TEST(ProgressCrash, KilledAHundredTimesWhileTheJournalFoldsEveryFewFrames) {
  engine::SqlitePrefStore::Options options;
  options.journal.foldBytes = 16u << 10;
  killAHundredTimes(options);
}

} // namespace
