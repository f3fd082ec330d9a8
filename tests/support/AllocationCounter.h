#pragma once

#include <cstddef>

// Counts heap allocations and frees made by the current thread while a scope is armed, so a
// test can prove that a real-time path touches the heap not at all. A program that links this
// replaces the global allocation functions, also for the plug-ins it loads.
class AllocationCounter
{
public:
    AllocationCounter();
    ~AllocationCounter();

    AllocationCounter(const AllocationCounter&) = delete;
    AllocationCounter& operator=(const AllocationCounter&) = delete;

    std::size_t count() const;
    std::size_t freeCount() const;

private:
    std::size_t startCount;
    std::size_t startFreeCount;
};
