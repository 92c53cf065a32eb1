#pragma once
// Folds the journal (SQLite's write-ahead log) of the progress store into the file on a thread
// of its own, with a connection of its own, so that no frame waits for the copy and the sync
// it takes. The store's commits ask for a fold once the journal passes a size; a fold never
// blocks a commit (it is SQLite's passive checkpoint).
//
// A fold that copied everything starts the journal again from its beginning, which takes the
// file's write lock for a moment. A commit that met that lock would sleep in SQLite's busy
// handler (1 ms, then 2 ms more) however short the moment was; instead the commit and that last
// step of a fold take turns here, and a commit that arrives during it is woken the moment it
// ends.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

struct sqlite3;

namespace engine {

class JournalFolder {
public:
  // Null, with the reason in error, when the file cannot be opened a second time.
  static std::unique_ptr<JournalFolder> start(const std::filesystem::path& file,
                                              std::string& error);
  // Finishes a fold under way, then stops.
  ~JournalFolder();
  JournalFolder(const JournalFolder&) = delete;
  JournalFolder& operator=(const JournalFolder&) = delete;

  // Asks for a fold; returns at once. Asking again while one runs asks for one more.
  void request();
  // Runs work (a fold of the caller's own) once no fold of this folder is under way, and
  // starts none until it returns.
  void whileIdle(const std::function<void()>& work);

  // Held by a commit of the store's connection for as long as it writes: waits while the
  // folder holds the file for the last step of a fold (or, told not to wait, is held() and
  // takes no turn), and keeps that step from starting. A null folder never holds the file.
  class Commit {
  public:
    Commit(JournalFolder* folder, bool wait);
    ~Commit();
    Commit(const Commit&) = delete;
    Commit& operator=(const Commit&) = delete;
    bool held() const noexcept { return held_; }

  private:
    JournalFolder* folder_;
    bool held_ = false;
  };
  // Folds that ended with the journal started again.
  std::uint64_t restarts() const noexcept { return restarts_.load(std::memory_order_relaxed); }
  // Folds done so far.
  std::uint64_t folds() const noexcept { return folds_.load(std::memory_order_relaxed); }

private:
  explicit JournalFolder(sqlite3* db);
  void run();
  // The last step of a fold: copies what was committed during it and starts the journal again,
  // while no commit is under way.
  void settle();

  sqlite3* db_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool wanted_ = false;
  bool folding_ = false;
  bool stopping_ = false;
  bool committing_ = false;
  bool settling_ = false;
  int refolds_ = 0; // folds in a row that left too much for the last step
  std::atomic<std::uint64_t> folds_{0};
  std::atomic<std::uint64_t> restarts_{0};
  std::thread thread_; // last: starts once everything above is ready
};

} // namespace engine
