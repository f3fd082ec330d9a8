// Per-instruction-set helpers for partial vectors: the last lanes of a block, loaded and stored
// without touching memory past it. Included by every file that compiles kernels once per target.

// Highway's per-target include guard: the header is re-entered once for every target.
#if defined(ZEFRIN_ENGINE_VECTOR_LANES_INL_H_) == defined(HWY_TARGET_TOGGLE)
#ifdef ZEFRIN_ENGINE_VECTOR_LANES_INL_H_
#undef ZEFRIN_ENGINE_VECTOR_LANES_INL_H_
#else
#define ZEFRIN_ENGINE_VECTOR_LANES_INL_H_
#endif

#include <hwy/highway.h>

#include <algorithm>
#include <cstddef>
#include <cstring>

HWY_BEFORE_NAMESPACE();
namespace ZefrinDSP::HWY_NAMESPACE
{
namespace hn = hwy::HWY_NAMESPACE;

// The last, partial vector goes through a zero-padded buffer, so a tail never touches memory past
// the caller's array (masked loads are not available on every target).
template <class D>
HWY_INLINE hn::Vec<D> LoadTail(D d, const hn::TFromD<D>* src, std::size_t count)
{
    HWY_ALIGN hn::TFromD<D> lanes[hn::MaxLanes(d)] = {};
    std::memcpy(lanes, src, count * sizeof(lanes[0]));
    return hn::Load(d, lanes);
}

// A tail padded with copies of its last element instead of zeros, for lanes that must resemble
// their neighbours.
template <class D>
HWY_INLINE hn::Vec<D> LoadTailRepeatingLast(D d, const hn::TFromD<D>* src, std::size_t count)
{
    HWY_ALIGN hn::TFromD<D> lanes[hn::MaxLanes(d)];
    std::memcpy(lanes, src, count * sizeof(lanes[0]));
    std::fill(lanes + count, lanes + hn::Lanes(d), src[count - 1]);
    return hn::Load(d, lanes);
}

template <class D>
HWY_INLINE void StoreTail(D d, hn::Vec<D> v, hn::TFromD<D>* dst, std::size_t count)
{
    HWY_ALIGN hn::TFromD<D> lanes[hn::MaxLanes(d)];
    hn::Store(v, d, lanes);
    std::memcpy(dst, lanes, count * sizeof(lanes[0]));
}

} // namespace ZefrinDSP::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#endif // ZEFRIN_ENGINE_VECTOR_LANES_INL_H_
