/*
 * Replaces every global operator new and delete form shown, so each allocation and free goes
 * through countedAllocate and countedFree. These bump this thread's tallies only while some
 * AllocationCounter on the thread is alive. A counter records both tallies when built and arms
 * counting. count and freeCount answer the growth since that snapshot, and nested counters each
 * measure from their own start.
 */
#include "AllocationCounter.h"

#include <cstdlib>
#include <new>

namespace
{
thread_local std::size_t allocationsOnThisThread = 0;
thread_local std::size_t freesOnThisThread = 0;
// A depth, not a flag: with nested counters, counting stays on until the outermost one is
// destroyed.
thread_local int armedScopes = 0;

void* countedAllocate(std::size_t size, std::size_t alignment)
{
    // Counted before the allocation, so a request that then fails with bad_alloc still counts.
    if (armedScopes > 0)
        ++allocationsOnThisThread;
    // A zero-byte request still gets a distinct pointer instead of a possible null from malloc,
    // which would throw.
    if (size == 0)
        size = 1;
    void* p = nullptr;
    // Memory from posix_memalign is released by std::free as well, so countedFree serves both
    // branches.
    if (alignment <= alignof(std::max_align_t))
        p = std::malloc(size);
    else if (posix_memalign(&p, alignment, size) != 0)
        p = nullptr;
    if (p == nullptr)
        throw std::bad_alloc();
    return p;
}

void countedFree(void* p) noexcept
{
    // Deleting null is not counted.
    if (p != nullptr && armedScopes > 0)
        ++freesOnThisThread;
    std::free(p);
}
} // namespace

AllocationCounter::AllocationCounter() : startCount(allocationsOnThisThread), startFreeCount(freesOnThisThread)
{
    ++armedScopes;
}
AllocationCounter::~AllocationCounter() { --armedScopes; }
// Example: 5 allocations before construction and 8 now answers 3.
std::size_t AllocationCounter::count() const { return allocationsOnThisThread - startCount; }
std::size_t AllocationCounter::freeCount() const { return freesOnThisThread - startFreeCount; }

void* operator new(std::size_t size) { return countedAllocate(size, alignof(std::max_align_t)); }
void* operator new[](std::size_t size) { return countedAllocate(size, alignof(std::max_align_t)); }
void* operator new(std::size_t size, std::align_val_t a) { return countedAllocate(size, static_cast<std::size_t>(a)); }
void* operator new[](std::size_t size, std::align_val_t a) { return countedAllocate(size, static_cast<std::size_t>(a)); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    try { return countedAllocate(size, alignof(std::max_align_t)); } catch (...) { return nullptr; }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    try { return countedAllocate(size, alignof(std::max_align_t)); } catch (...) { return nullptr; }
}
void operator delete(void* p) noexcept { countedFree(p); }
void operator delete[](void* p) noexcept { countedFree(p); }
void operator delete(void* p, std::size_t) noexcept { countedFree(p); }
void operator delete[](void* p, std::size_t) noexcept { countedFree(p); }
void operator delete(void* p, std::align_val_t) noexcept { countedFree(p); }
void operator delete[](void* p, std::align_val_t) noexcept { countedFree(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { countedFree(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { countedFree(p); }
