#pragma once
// Progress of frames whose commit found the store's file held for a moment by the journal's
// fold (its last step, a few syncs that can take milliseconds on a slow disk). Rather than wait,
// such a commit keeps every value of the store here and returns; the next commit writes the
// file and marks this empty. The file (roadline.db-pending) is mapped into memory, so keeping a
// snapshot is a copy with no system call, and what a frame copied there outlives the process
// however it ends. A snapshot holds every value, so reading one back gives the progress of a
// frame that ended, whole.
//
// Two slots take turns: a new snapshot goes into the one not holding the latest, and each is
// numbered and checksummed, so a snapshot cut off part way (a power cut) is passed over for the
// one before.

#include "engine/ProgressStore.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class PendingProgress {
public:
  static constexpr std::string_view suffix = "-pending";
  // Room for one snapshot; a store whose values do not fit waits for the file instead.
  static constexpr std::size_t kSlotBytes = 256u << 10;

  // The latest snapshot in file, if one is there and not marked empty. Reads only.
  static std::optional<std::vector<std::pair<std::string, PrefValue>>>
  read(const std::filesystem::path& file);

  // values with the latest snapshot in file laid over them (a key of both takes the
  // snapshot's value); false, leaving values as they are, when there is none.
  static bool layOver(const std::filesystem::path& file,
                      std::vector<std::pair<std::string, PrefValue>>& values);

  // file mapped for writing, made (0600, its full size) when missing; null when it cannot be.
  static std::unique_ptr<PendingProgress> open(const std::filesystem::path& file);
  ~PendingProgress();
  PendingProgress(const PendingProgress&) = delete;
  PendingProgress& operator=(const PendingProgress&) = delete;

  // A new snapshot: begin(), add() for every value, then keep(), which makes it the latest.
  // Nothing of it counts before keep(); add() is false once the slot is full.
  void begin();
  bool add(std::string_view key, const PrefValue& value);
  void keep();
  // Marks the file empty: everything it held has been written to the store's file.
  void clear();

private:
  PendingProgress(unsigned char* map, std::uint64_t latest, int latestSlot);
  unsigned char* slot(int index) const;

  unsigned char* map_;
  std::uint64_t latest_; // number of the latest snapshot
  int latestSlot_;
  std::size_t used_ = 0; // bytes of the snapshot being made
  bool full_ = false;
};

} // namespace engine
