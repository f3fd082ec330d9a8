#pragma once

#include <cstddef>

// The bytes the program holds on the heap now, taken by any thread and by any allocation
// function (the framework's buffers come from malloc, not operator new), as the allocator
// counts them: the sanitizer's allocator in a sanitizer build.
std::size_t heapBytesInUse();
