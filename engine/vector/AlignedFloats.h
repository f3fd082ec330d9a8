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

// A CacheLineAllocator that sizes without writing: elements made without a value are left as the
// memory holds them.
template <class T>
struct UnfilledCacheLineAllocator : CacheLineAllocator<T>
{
    template <class U>
    struct rebind
    {
        using other = UnfilledCacheLineAllocator<U>;
    };

    UnfilledCacheLineAllocator() = default;
    template <class U>
    constexpr UnfilledCacheLineAllocator(const UnfilledCacheLineAllocator<U>&) noexcept
    {
    }

    template <class U>
    void construct(U* pointer) noexcept
    {
        ::new (static_cast<void*>(pointer)) U;
    }
    template <class U, class... Arguments>
    void construct(U* pointer, Arguments&&... arguments)
    {
        ::new (static_cast<void*>(pointer)) U(static_cast<Arguments&&>(arguments)...);
    }
};

// Scratch that every use writes before it reads: sized without writing, so that pages nobody uses
// are never touched. An instance processing short blocks touches only their beginnings, and a
// session of many instances far less memory.
using ScratchFloats = std::vector<float, UnfilledCacheLineAllocator<float>>;
} // namespace ZefrinDSP
