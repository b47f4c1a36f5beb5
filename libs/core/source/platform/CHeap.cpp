#include "core/platform/CHeap.h"

// Any C library header defines __GLIBC__ under glibc.
#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

void CHeap::KeepFreedMemory()
{
#if defined(__GLIBC__)
    // Up to 64 MiB of free space may stay at the top before it is trimmed, and each growth of the
    // heap asks for 1 MiB more than needed, so that a frame's passing blocks reuse the same pages.
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
    mallopt(M_TOP_PAD, 1 << 20);
#endif
}
