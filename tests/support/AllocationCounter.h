#pragma once

#include <cstddef>

// Counts heap allocations made by the current thread while a scope is armed, so a test can
// prove that a real-time path allocates nothing.
class AllocationCounter
{
public:
    AllocationCounter();
    ~AllocationCounter();

    AllocationCounter(const AllocationCounter&) = delete;
    AllocationCounter& operator=(const AllocationCounter&) = delete;

    std::size_t count() const;

private:
    std::size_t startCount;
};
