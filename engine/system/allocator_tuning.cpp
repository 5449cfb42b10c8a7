#include "engine/system/allocator_tuning.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace eng {

void tune_allocator_for_start() {
#if defined(__GLIBC__)
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
}

void tune_allocator_for_play() {
#if defined(__GLIBC__)
  constexpr int kMmapThreshold = 32 * 1024 * 1024;  // glibc's largest dynamic threshold on 64-bit systems
  mallopt(M_MMAP_THRESHOLD, kMmapThreshold);
  mallopt(M_TRIM_THRESHOLD, 2 * kMmapThreshold);
#endif
}

}  // namespace eng
