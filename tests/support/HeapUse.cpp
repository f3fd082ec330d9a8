#include "HeapUse.h"

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
// The sanitizer runtime's count (its header ships with another compiler's runtime only).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();

std::size_t heapBytesInUse()
{
    return __sanitizer_get_current_allocated_bytes();
}
#else
#include <malloc.h>

std::size_t heapBytesInUse()
{
    // Every arena's chunks in use, and the blocks mapped on their own (every large one).
    const auto info = mallinfo2();
    return info.uordblks + info.hblkhd;
}
#endif
