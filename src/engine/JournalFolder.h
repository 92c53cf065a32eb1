#pragma once
// Folds the journal (SQLite's write-ahead log) of the progress store into the file on a thread
// of its own, with a connection of its own, so that no frame waits for the copy and the sync
// it takes. The store's commits ask for a fold once the journal passes a size; a fold never
// blocks a commit (it is SQLite's passive checkpoint).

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
  // Folds done so far.
  std::uint64_t folds() const noexcept { return folds_.load(std::memory_order_relaxed); }

private:
  explicit JournalFolder(sqlite3* db);
  void run();

  sqlite3* db_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool wanted_ = false;
  bool folding_ = false;
  bool stopping_ = false;
  std::atomic<std::uint64_t> folds_{0};
  std::thread thread_; // last: starts once everything above is ready
};

} // namespace engine
