#include "platform/heap_release.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace platform {

namespace {
// The allocator's own starting limit; fixing it keeps it from rising.
constexpr int kLargeBufferBytes = 128 * 1024;
} // namespace

void returnLargeBuffersToTheSystem()
{
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, kLargeBufferBytes);
#endif
}

void returnFreeHeapPagesToTheSystem()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

} // namespace platform
