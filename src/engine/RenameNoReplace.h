#pragma once
// Renames a file unless the new name is taken (then fails with EEXIST): Linux's renameat2
// with RENAME_NOREPLACE. The browser's file system has one process and no renameat2, so a
// look before the rename is as good there.

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>

namespace engine {

inline int renameNoReplace(const char* from, const char* to) {
#ifdef __EMSCRIPTEN__
  struct stat existing {};
  if (::stat(to, &existing) == 0) {
    errno = EEXIST;
    return -1;
  }
  return std::rename(from, to);
#else
  return ::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE);
#endif
}

} // namespace engine
