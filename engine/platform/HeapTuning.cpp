#include "engine/platform/HeapTuning.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace eng {

void HeapTuning::KeepLargeBuffersOutOfTheHeap() {
#if defined(__GLIBC__)
    // A fixed limit also stops glibc from moving it.
    constexpr int kLargeBufferBytes = 1024 * 1024;
    mallopt(M_MMAP_THRESHOLD, kLargeBufferBytes);
#endif
}

} // namespace eng
