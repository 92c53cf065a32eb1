#pragma once
// How the progress store's file keeps its journal. On the desktop: SQLite's write-ahead log,
// folded into the file by a thread of its own (JournalFolder). In the browser there are no
// threads, and after every commit the changed files are copied whole to IndexedDB, so a small
// file matters more than a short commit: a rollback journal, gone when the commit ends.

namespace engine {

struct JournalStyle {
  const char* modePragma;
  bool writeAhead; // a WAL, folded in the background
};

#ifdef __EMSCRIPTEN__
inline constexpr JournalStyle kJournalStyle{"PRAGMA journal_mode=DELETE", false};
#else
inline constexpr JournalStyle kJournalStyle{"PRAGMA journal_mode=WAL", true};
#endif

} // namespace engine
