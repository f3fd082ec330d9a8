#pragma once

// Float vectors that start on a 64-byte boundary, a cache line and the widest vector register: the
// vector operations' whole-vector loads and stores from the start then never straddle two lines.

#include <cstddef>
#include <new>
#include <vector>

namespace ZefrinDSP
{
template <class T>
struct CacheLineAllocator
{
    using value_type = T;
    static constexpr std::align_val_t alignment{64};

    CacheLineAllocator() = default;
    template <class U>
    constexpr CacheLineAllocator(const CacheLineAllocator<U>&) noexcept
    {
    }

    T* allocate(std::size_t count) { return static_cast<T*>(::operator new(count * sizeof(T), alignment)); }
    void deallocate(T* pointer, std::size_t) noexcept { ::operator delete(pointer, alignment); }

    template <class U>
    bool operator==(const CacheLineAllocator<U>&) const noexcept
    {
        return true;
    }
};

using AlignedFloats = std::vector<float, CacheLineAllocator<float>>;
} // namespace ZefrinDSP
