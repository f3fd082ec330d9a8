// Per-instruction-set pieces of the fractional-delay ring read (LagrangeRingRead in VectorOps.h):
// locating the four points of every lane, fetching them and interpolating. Shared by the plain
// read and the chorus voices, which must read bit for bit alike.

// Highway's per-target include guard: the header is re-entered once for every target.
#if defined(ZEFRIN_ENGINE_VECTOR_RING_READ_INL_H_) == defined(HWY_TARGET_TOGGLE)
#ifdef ZEFRIN_ENGINE_VECTOR_RING_READ_INL_H_
#undef ZEFRIN_ENGINE_VECTOR_RING_READ_INL_H_
#else
#define ZEFRIN_ENGINE_VECTOR_RING_READ_INL_H_
#endif

#include <hwy/highway.h>

#include "engine/vector/VectorOps.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

HWY_BEFORE_NAMESPACE();
namespace ZefrinDSP::HWY_NAMESPACE
{
namespace hn = hwy::HWY_NAMESPACE;

// Lagrange interpolation through (-1, y0), (0, y1), (1, y2), (2, y3) at f, as LagrangeRingRead states it.
template <class D>
HWY_INLINE hn::Vec<D> LagrangeOf(D d, hn::Vec<D> f, hn::Vec<D> y0, hn::Vec<D> y1, hn::Vec<D> y2, hn::Vec<D> y3)
{
    const auto three = hn::Set(d, 3.0f);
    const auto w = hn::Add(hn::Mul(f, hn::Set(d, -1.0f / 6.0f)), hn::Set(d, 1.0f / 6.0f));
    const auto step = hn::Sub(y2, y1);
    const auto a = hn::Sub(hn::Sub(y3, y0), hn::Mul(three, step));
    const auto b = hn::Add(hn::Sub(hn::Mul(hn::Set(d, 2.0f), y0), hn::Mul(three, y1)), y3);
    return hn::Add(y1, hn::Mul(f, hn::Sub(step, hn::Mul(w, hn::Add(hn::Mul(a, f), b)))));
}

// Lanes of the window low, high (two vectors of consecutive floats) at index 0 .. 2 * lanes - 1.
template <class D, class VI>
HWY_INLINE hn::Vec<D> WindowLookup(D d, hn::Vec<D> low, hn::Vec<D> high, VI index)
{
#if HWY_ARCH_X86 && HWY_TARGET <= HWY_AVX3
    // One instruction picks from both vectors; Highway 1.0.3 has no operation for it.
    (void)d;
    return hn::Vec<D>{_mm512_permutex2var_ps(low.raw, index.raw, high.raw)};
#else
    const hn::RebindToSigned<D> di;
    const auto lastLane = hn::Set(di, static_cast<int>(hn::Lanes(d)) - 1);
    const auto lane = hn::IndicesFromVec(d, hn::And(index, lastLane));
    return hn::IfThenElse(hn::RebindMask(d, hn::Gt(index, lastLane)), hn::TableLookupLanes(high, lane),
                          hn::TableLookupLanes(low, lane));
#endif
}

// data[position - behind], the index clamped to the ring with its guard.
template <class D, class VI>
HWY_INLINE hn::Vec<D> GatherBehind(D d, const RingReadSetup& r, VI position, int behind)
{
    const hn::RebindToSigned<D> di;
    const auto index = hn::Sub(position, hn::Set(di, behind));
    return hn::GatherIndex(d, r.data, hn::Min(hn::Max(index, hn::Zero(di)), hn::Set(di, r.lastElement)));
}

#if HWY_TARGET != HWY_SCALAR
// Four lanes: the four points of one output are adjacent in the ring, so one load fetches them and
// a transpose turns the loads of four outputs into y3, y2, y1 and y0. Positions 3 .. lastElement.
template <class D>
HWY_INLINE hn::Vec<D> LagrangeOfAdjacentPoints(D d, const RingReadSetup& r, hn::Vec<D> f, const int32_t* positions)
{
    const auto q0 = hn::LoadU(d, r.data + positions[0] - 3);
    const auto q1 = hn::LoadU(d, r.data + positions[1] - 3);
    const auto q2 = hn::LoadU(d, r.data + positions[2] - 3);
    const auto q3 = hn::LoadU(d, r.data + positions[3] - 3);
    const auto low01 = hn::InterleaveLower(d, q0, q1);
    const auto low23 = hn::InterleaveLower(d, q2, q3);
    const auto high01 = hn::InterleaveUpper(d, q0, q1);
    const auto high23 = hn::InterleaveUpper(d, q2, q3);
    return LagrangeOf(d, f, hn::ConcatUpperUpper(d, high23, high01), hn::ConcatLowerLower(d, high23, high01),
                      hn::ConcatUpperUpper(d, low23, low01), hn::ConcatLowerLower(d, low23, low01));
}
#endif

// The delay raised to shortest, also when NaN (Max gives its second operand then), and cut to
// longest.
template <class V>
HWY_INLINE V ClampDelay(V delay, V shortest, V longest)
{
    return hn::Min(hn::Max(delay, shortest), longest);
}

// The fractional part of every delay and the position of its y0, for one vector of reads whose
// first element is `first`. laneIndex holds 0, 1, 2, ...
template <class D, class VI>
HWY_INLINE void LocateLanes(D d, const RingReadSetup& r, hn::Vec<D> seconds, VI laneIndex, int first,
                            float* fractions, int32_t* positions)
{
    const hn::RebindToSigned<D> di;
    auto delay = hn::Mul(seconds, hn::Set(d, r.sampleRate));
    const auto shortest = hn::Set(d, r.minimumDelay);
    const auto longest = hn::Set(d, r.maximumDelay);
    delay = ClampDelay(delay, shortest, longest);
    const auto whole = hn::Floor(delay);
    auto position =
        hn::Sub(hn::Add(laneIndex, hn::Set(di, r.firstPosition + first)), hn::ConvertTo(di, whole));
    position = hn::IfThenElse(hn::Lt(position, hn::Set(di, r.wrapBelow)), hn::Add(position, hn::Set(di, r.capacity)),
                              position);
    hn::Store(hn::Sub(delay, whole), d, fractions);
    hn::Store(position, di, positions);
}

// One vector of outputs from the fractions and positions LocateLanes found.
template <class D>
HWY_INLINE hn::Vec<D> InterpolateLanes(D d, const RingReadSetup& r, const float* fractions, const int32_t* positions)
{
    const hn::RebindToSigned<D> di;
    const auto f = hn::Load(d, fractions);
    const auto position = hn::Load(di, positions);
#if HWY_TARGET != HWY_SCALAR
    if constexpr (hn::MaxLanes(d) == 4)
    {
        if (hn::AllTrue(di, hn::And(hn::Gt(position, hn::Set(di, 2)), hn::Lt(position, hn::Set(di, r.lastElement + 1)))))
            return LagrangeOfAdjacentPoints(d, r, f, positions);
    }
#endif
    // A slowly changing delay keeps one vector's points within two vectors of the ring: they are
    // picked from there by lane, which is much faster than a gather on many processors.
    const int lanes = static_cast<int>(hn::Lanes(d));
    const int windowLength = 2 * lanes;
    if (lanes > 4 && r.lastElement >= windowLength)
    {
        const int windowStart =
            std::min(std::max(positions[0] - 3 - (lanes - 4) / 4, 0), r.lastElement + 1 - windowLength);
        const auto oldest = hn::Sub(position, hn::Set(di, windowStart + 3)); // y3's index in the window
        if (hn::AllTrue(di, hn::And(hn::Gt(oldest, hn::Set(di, -1)), hn::Lt(oldest, hn::Set(di, windowLength - 3)))))
        {
            const auto low = hn::LoadU(d, r.data + windowStart);
            const auto high = hn::LoadU(d, r.data + windowStart + lanes);
            const auto point = [&](int behind) HWY_ATTR {
                return WindowLookup(d, low, high, hn::Add(oldest, hn::Set(di, 3 - behind)));
            };
            return LagrangeOf(d, f, point(0), point(1), point(2), point(3));
        }
    }
    return LagrangeOf(d, f, GatherBehind(d, r, position, 0), GatherBehind(d, r, position, 1),
                      GatherBehind(d, r, position, 2), GatherBehind(d, r, position, 3));
}

} // namespace ZefrinDSP::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#endif // ZEFRIN_ENGINE_VECTOR_RING_READ_INL_H_
