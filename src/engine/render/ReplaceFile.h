#pragma once
// Writes a whole file or nothing: the bytes go to a temporary file beside it, every write, the
// flush to disk and the close are checked, and only then is it renamed into place. A full disk
// leaves the old file (or none), never a truncated one that looks written. Only a regular file
// is replaced: a FIFO would block the game until a reader came, and a device (/dev/full) is
// no picture.

#include <cstddef>
#include <filesystem>
#include <span>
#include <string>

namespace engine {

// False, with the reason in error, when the file could not be written whole.
bool replaceFile(const std::filesystem::path& file, std::span<const unsigned char> bytes,
                 std::string& error);

} // namespace engine
