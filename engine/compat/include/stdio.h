// <stdio.h> with renameat2, which glibc declares here and emscripten's C library lacks. Here it always fails
// with ENOSYS, so callers take their path for file systems that cannot rename without replacing.
#pragma once

#include_next <stdio.h>

#if defined(__EMSCRIPTEN__) && !defined(RENAME_NOREPLACE)
#include <errno.h>

#define RENAME_NOREPLACE (1 << 0)

static inline int renameat2(int, const char*, int, const char*, unsigned int) {
  errno = ENOSYS;
  return -1;
}
#endif
