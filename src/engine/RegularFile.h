#pragma once
// Reading a data file the player or a scene author may have put anything at: only a regular
// file is read, and only up to a size. A FIFO would block the game until a writer came, a link
// to /dev/zero would read until memory ran out, and a huge file would take gigabytes first.

#include <cstdint>
#include <filesystem>
#include <string>

namespace engine {

// The most a scene-data or settings file may hold.
inline constexpr std::uintmax_t kMaxDataFileBytes = 64u * 1024u * 1024u;

struct RegularFileRead {
  enum class Outcome { Read, Missing, Refused };
  Outcome outcome = Outcome::Missing;
  std::string text;   // when Read
  std::string reason; // when Refused: why ("it is not a regular file", "the file is ... bytes")
};

// The whole file when it is a regular file of at most maxBytes. Opening never blocks.
RegularFileRead readRegularFile(const std::filesystem::path& file,
                                std::uintmax_t maxBytes = kMaxDataFileBytes);

} // namespace engine
