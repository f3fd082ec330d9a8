// The element-wise vector operations. Highway's foreach_target compiles the kernels below once per
// instruction set; the public functions at the end dispatch to the best one the processor has.

// A product followed by a sum stays two roundings (multiplyAdd is Mul then Add_I), on processors
// with fused multiply-add too: the engine is compiled with -ffp-contract=off (engine/CMakeLists.txt).
#undef HWY_TARGET_INCLUDE
// Naming this file lets foreach_target include it again once per enabled instruction set, so every
// kernel between HWY_BEFORE_NAMESPACE and HWY_AFTER_NAMESPACE is compiled several times, each copy
// in its own target namespace.
#define HWY_TARGET_INCLUDE "engine/vector/VectorOps.cpp"
#include <hwy/foreach_target.h> // IWYU pragma: keep

#include <hwy/highway.h>

#include "engine/vector/VectorDispatch.h"
#include "engine/vector/VectorLanes-inl.h"
#include "engine/vector/VectorMath-inl.h"
#include "engine/vector/RingRead-inl.h"
#include "engine/vector/VectorOps.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <limits>

// Everything up to HWY_AFTER_NAMESPACE is compiled with the current target's instruction-set
// attributes, which is why each lambda handed to MapLanes or GenerateLanes carries HWY_ATTR as
// well.
HWY_BEFORE_NAMESPACE();
namespace ZefrinDSP::HWY_NAMESPACE
{
namespace hn = hwy::HWY_NAMESPACE;

// dst[i] = op(sources[i]...) over whole vectors, then the tail. Each output vector is stored only
// after its inputs at the same index are loaded, so dst may equal any of the sources. Every lane
// sees the same code whether it lies in the body or the tail.
template <class D, class Op, class... Sources>
HWY_INLINE void MapLanes(D d, int len, float* dst, const Op& op, const Sources*... sources)
{
    // A negative len would become a huge count once cast to size_t, so it must stop here.
    if (len <= 0)
        return;
    const auto count = static_cast<std::size_t>(len);
    const std::size_t lanes = hn::Lanes(d);
    std::size_t i = 0;
    // Written as i + lanes <= count rather than i <= count - lanes, because count - lanes would
    // wrap around for blocks shorter than one vector. Example with 8 lanes and count 10: one full
    // vector covers 0..7, then the tail covers the 2 elements at 8 and 9.
    for (; i + lanes <= count; i += lanes)
        hn::StoreU(op(d, hn::LoadU(d, sources + i)...), d, dst + i);
    if (i < count)
        StoreTail(d, op(d, LoadTail(d, sources + i, count - i)...), dst + i, count - i);
}

// dst[i] = op(index of the vector's first lane), for generated vectors.
template <class D, class Op>
HWY_INLINE void GenerateLanes(D d, int len, float* dst, const Op& op)
{
    if (len <= 0)
        return;
    const auto count = static_cast<std::size_t>(len);
    const std::size_t lanes = hn::Lanes(d);
    std::size_t i = 0;
    // op gets the block index of the vector's first lane, so each generator derives its lane
    // values from that index (Iota in SlopeLanes) instead of carrying a running value from vector
    // to vector.
    for (; i + lanes <= count; i += lanes)
        hn::StoreU(op(d, i), d, dst + i);
    if (i < count)
        StoreTail(d, op(d, i), dst + i, count - i);
}

using FloatTag = hn::ScalableTag<float>;
// Float lanes that fit one full vector once promoted to double.
using HalfFloatTag = hn::Rebind<float, hn::ScalableTag<double>>;

void SetKernel(float value, float* dst, int len)
{
    GenerateLanes(FloatTag(), len, dst, [value](auto d, std::size_t) HWY_ATTR { return hn::Set(d, value); });
}

// offset + slope * i with the exact index of every lane: no accumulated error.
template <class D>
HWY_INLINE hn::Vec<D> SlopeLanes(D d, std::size_t first, float offset, float slope)
{
    // Every index is an integer below 2^24, so converting it to float is exact. Example: first 8
    // with 8 lanes gives 8..15, and with offset 0.5 and slope 0.25 the lane holding 11 gets 0.5 +
    // 0.25 * 11 = 3.25.
    const auto index = hn::Iota(d, static_cast<float>(first));
    return hn::Add(hn::Set(d, offset), hn::Mul(hn::Set(d, slope), index));
}

void VectorSlopeKernel(float* dst, int len, float offset, float slope)
{
    GenerateLanes(FloatTag(), len, dst, [offset, slope](auto d, std::size_t first) HWY_ATTR {
        return SlopeLanes(d, first, offset, slope);
    });
}

void FracSlopeKernel(float* dst, int len, float offset, float slope)
{
    GenerateLanes(FloatTag(), len, dst, [offset, slope](auto d, std::size_t first) HWY_ATTR {
        // The same SlopeLanes values pass straight into FracOf, which is why each element matches
        // VectorSlope followed by Frac bit for bit.
        return FracOf(d, SlopeLanes(d, first, offset, slope));
    });
}

void MulCKernel(const float* src, float value, float* dst, int len)
{
    MapLanes(FloatTag(), len, dst, [value](auto d, auto x) HWY_ATTR { return hn::Mul(x, hn::Set(d, value)); }, src);
}

void AddCKernel(const float* src, float value, float* dst, int len)
{
    MapLanes(FloatTag(), len, dst, [value](auto d, auto x) HWY_ATTR { return hn::Add(x, hn::Set(d, value)); }, src);
}

void MulKernel(const float* src1, const float* src2, float* dst, int len)
{
    MapLanes(FloatTag(), len, dst, [](auto, auto a, auto b) HWY_ATTR { return hn::Mul(a, b); }, src1, src2);
}

void AddKernel(const float* src1, const float* src2, float* dst, int len)
{
    MapLanes(FloatTag(), len, dst, [](auto, auto a, auto b) HWY_ATTR { return hn::Add(a, b); }, src1, src2);
}

void SubKernel(const float* src1, const float* src2, float* dst, int len)
{
    // Operands are reversed on purpose: b - a gives src2 - src1, the order the header documents
    // for Sub.
    MapLanes(FloatTag(), len, dst, [](auto, auto a, auto b) HWY_ATTR { return hn::Sub(b, a); }, src1, src2);
}

// Worked cases of the choice: a = NaN and b = 1 gives NaN, because Lt(1, NaN) is false and a is
// kept; a = 1 and b = NaN gives 1. For a = +0 and b = -0 the result is +0.
void MinEveryKernel(const float* src1, const float* src2, float* dst, int len)
{
    // std::min's choice (the first unless the second is less), also for NaN and signed zeros,
    // where the processor's min instruction would pick differently.
    MapLanes(
        FloatTag(), len, dst, [](auto, auto a, auto b) HWY_ATTR { return hn::IfThenElse(hn::Lt(b, a), b, a); }, src1,
        src2);
}

float MinKernel(const float* src, int len)
{
    const FloatTag d;
    // A length of zero or less leaves count 0, so both loops are skipped and the lane reduction of
    // the initial infinities returns +inf.
    const std::size_t count = len > 0 ? static_cast<std::size_t>(len) : 0;
    const std::size_t lanes = hn::Lanes(d);
    // Two running minima halve the chain of dependent comparisons; NaN is tracked on the side.
    auto least = hn::Inf(d);
    auto otherLeast = hn::Inf(d);
    auto anyNaN = hn::FirstN(d, 0);
    std::size_t i = 0;
    // Steps by two vectors, so the scalar loop below may take up to 2 * lanes - 1 elements. Lt is
    // false when x is NaN, so a NaN never replaces a running minimum; anyNaN records it instead.
    for (; i + 2 * lanes <= count; i += 2 * lanes)
    {
        const auto x = hn::LoadU(d, src + i);
        const auto y = hn::LoadU(d, src + i + lanes);
        least = hn::IfThenElse(hn::Lt(x, least), x, least);
        otherLeast = hn::IfThenElse(hn::Lt(y, otherLeast), y, otherLeast);
        anyNaN = hn::Or(anyNaN, hn::Or(hn::IsNaN(x), hn::IsNaN(y)));
    }
    // Merges the two running minima before the per-lane reduction, using the same keep-unless-less
    // rule.
    least = hn::IfThenElse(hn::Lt(otherLeast, least), otherLeast, least);
    // A NaN anywhere in the vector part returns a fresh quiet NaN. A NaN found in the scalar tail
    // is returned as the element itself.
    if (!hn::AllFalse(d, anyNaN))
        return std::numeric_limits<float>::quiet_NaN();

    // Sized by the compile-time bound MaxLanes. Only the first Lanes(d) entries are read, which on
    // scalable targets can be fewer.
    HWY_ALIGN float candidates[hn::MaxLanes(d)];
    hn::Store(least, d, candidates);
    float result = candidates[0];
    for (std::size_t lane = 1; lane < lanes; ++lane)
        result = std::min(result, candidates[lane]);
    for (; i < count; ++i)
    {
        if (std::isnan(src[i]))
            return src[i];
        result = std::min(result, src[i]);
    }
    return result;
}

bool AllEqualKernel(const float* src, int len)
{
    // Besides giving the documented result, this keeps len 0 from reading src[0].
    if (len <= 1)
        return true;
    const FloatTag d;
    const auto count = static_cast<std::size_t>(len);
    const std::size_t lanes = hn::Lanes(d);
    // Broadcasting src[0] makes any NaN first element fail the very first Eq, so the function
    // returns false. The first vector compares src[0] with itself, which is harmless.
    const auto first = hn::Set(d, src[0]);
    std::size_t i = 0;
    for (; i + lanes <= count; i += lanes)
        if (!hn::AllTrue(d, hn::Eq(hn::LoadU(d, src + i), first))) // Eq, unlike Ne, is false for NaN
            return false;
    for (; i < count; ++i)
        if (!(src[i] == src[0]))
            return false;
    return true;
}

// |x| <= limit is false for NaN, and for the infinities with any finite limit.
template <class V>
HWY_INLINE auto IsWithinLane(V x, V limit)
{
    return hn::Le(hn::Abs(x), limit);
}

bool AllWithinKernel(const float* src, int len, float limit)
{
    const FloatTag d;
    const std::size_t count = len > 0 ? static_cast<std::size_t>(len) : 0;
    const std::size_t lanes = hn::Lanes(d);
    // within starts as an all-true mask, so an empty vector loop leaves it true and only the
    // scalar tail decides.
    const auto limits = hn::Set(d, limit);
    // No early exit: the host's audio is within the limit nearly always, and one mask per vector
    // is cheap.
    auto within = hn::FirstN(d, lanes);
    std::size_t i = 0;
    for (; i + lanes <= count; i += lanes)
        within = hn::And(within, IsWithinLane(hn::LoadU(d, src + i), limits));
    // Checked once after the loop, matching the no-early-exit choice above.
    if (!hn::AllTrue(d, within))
        return false;
    for (; i < count; ++i)
        if (!(std::fabs(src[i]) <= limit))
            return false;
    return true;
}

void ZeroNonFiniteAndClampKernel(const float* src, float* dst, int len, float limit)
{
    MapLanes(
        FloatTag(), len, dst,
        [limit](auto d, auto x) HWY_ATTR {
            // x * 0 is 0 for every finite x, and NaN for NaN and the infinities.
            const auto finite = hn::Eq(hn::Mul(x, hn::Zero(d)), hn::Zero(d));
            const auto limits = hn::Set(d, limit);
            // Clamps first, then zeroes the non-finite lanes. With limit 1: 3 becomes 1, -0.5
            // stays -0.5, and inf or NaN become 0 even though Max/Min alone would have turned inf
            // into 1.
            return hn::IfThenElseZero(finite, hn::Min(hn::Max(x, hn::Neg(limits)), limits));
        },
        src);
}

void ThresholdKernel(const float* src, float* dst, int len, float level, float value, ThresholdCompare compare)
{
    // The comparison direction is chosen once per call, not per lane. NaN fails both Lt and Gt, so
    // NaN elements pass through unchanged. Example with less, level 0 and value 0: -2 becomes 0
    // and 3 stays 3.
    if (compare == ThresholdCompare::less)
        MapLanes(
            FloatTag(), len, dst,
            [level, value](auto d, auto x) HWY_ATTR {
                return hn::IfThenElse(hn::Lt(x, hn::Set(d, level)), hn::Set(d, value), x);
            },
            src);
    else
        MapLanes(
            FloatTag(), len, dst,
            [level, value](auto d, auto x) HWY_ATTR {
                return hn::IfThenElse(hn::Gt(x, hn::Set(d, level)), hn::Set(d, value), x);
            },
            src);
}

void MultiplyAddKernel(const float* a, const float* b, const float* c, float* out, int n)
{
    // Rounded after the product as well as after the sum, like Mul followed by Add_I.
    MapLanes(FloatTag(), n, out, [](auto, auto x, auto y, auto z) HWY_ATTR { return hn::Add(hn::Mul(x, y), z); }, a,
             b, c);
}

void ScaleAddKernel(const float* src, float factor, const float* addend, float* out, int n)
{
    MapLanes(
        FloatTag(), n, out,
        [factor](auto d, auto x, auto y) HWY_ATTR { return hn::Add(hn::Mul(x, hn::Set(d, factor)), y); }, src,
        addend);
}

void WeightedSumKernel(const float* src1, float factor1, const float* src2, float factor2, float* out, int n)
{
    MapLanes(
        FloatTag(), n, out,
        [factor1, factor2](auto d, auto x, auto y) HWY_ATTR {
            // Both products are rounded separately before the sum, matching MulC on src2 followed
            // by scaleAdd with src1.
            return hn::Add(hn::Mul(x, hn::Set(d, factor1)), hn::Mul(y, hn::Set(d, factor2)));
        },
        src1, src2);
}

void ScaledProductKernel(const float* a, const float* b, float factor, float* out, int n)
{
    MapLanes(
        FloatTag(), n, out,
        [factor](auto d, auto x, auto y) HWY_ATTR { return hn::Mul(hn::Mul(x, y), hn::Set(d, factor)); }, a, b);
}

void ScaledMultiplyAddKernel(const float* a, const float* b, const float* c, float factor, float* out, int n)
{
    MapLanes(
        FloatTag(), n, out,
        [factor](auto d, auto x, auto y, auto z) HWY_ATTR {
            // Rounded after the product, the sum and the final scaling, like multiplyAdd followed
            // by MulC.
            return hn::Mul(hn::Add(hn::Mul(x, y), z), hn::Set(d, factor));
        },
        a, b, c);
}

void SqrKernel(const float* src, float* dst, int len)
{
    MapLanes(FloatTag(), len, dst, [](auto, auto x) HWY_ATTR { return hn::Mul(x, x); }, src);
}

void FloorKernel(const float* src, float* dst, int len)
{
    MapLanes(FloatTag(), len, dst, [](auto, auto x) HWY_ATTR { return FloorOf(x); }, src);
}

void FracKernel(const float* src, float* dst, int len)
{
    MapLanes(FloatTag(), len, dst, [](auto d, auto x) HWY_ATTR { return FracOf(d, x); }, src);
}

void ExpKernel(const float* src, float* dst, int len)
{
    MapLanes(FloatTag(), len, dst, [](auto d, auto x) HWY_ATTR { return ExpOf(d, x); }, src);
}

void LnKernel(const float* src, float* dst, int len)
{
    MapLanes(FloatTag(), len, dst, [](auto d, auto x) HWY_ATTR { return LnOf(d, x); }, src);
}

void PowKernel(const float* src1, const float* src2, float* dst, int len)
{
    // The narrower tag makes each step take only as many floats as one double vector holds, for
    // example 4 instead of 8 with 256-bit vectors. MapLanes and its tail handling work unchanged
    // at that width.
    MapLanes(HalfFloatTag(), len, dst, [](auto d, auto x, auto y) HWY_ATTR { return PowOf(d, x, y); }, src1, src2);
}

void SinKernel(const float* src, float* dst, int len)
{
    MapLanes(FloatTag(), len, dst, [](auto d, auto x) HWY_ATTR { return SinOf(d, x); }, src);
}

void TanhKernel(const float* src, float* dst, int len)
{
    MapLanes(FloatTag(), len, dst, [](auto d, auto x) HWY_ATTR { return TanhOf(d, x); }, src);
}

void FastTanhKernel(const float* src, float* dst, int len)
{
    MapLanes(FloatTag(), len, dst, [](auto d, auto x) HWY_ATTR { return FastTanhOf(d, x); }, src);
}

void AddFastTanhKernel(const float* src, float* srcDst, int len)
{
    // srcDst is passed both as a source and as the destination. This is allowed because MapLanes
    // loads every input at an index before storing to it.
    MapLanes(
        FloatTag(), len, srcDst, [](auto d, auto x, auto sum) HWY_ATTR { return hn::Add(FastTanhOf(d, x), sum); },
        src, srcDst);
}

void CentreFullCrossfadeKernel(const float* dry, const float* wet, const float* mixPercent, float* out, int n)
{
    MapLanes(
        FloatTag(), n, out,
        [](auto d, auto dryIn, auto wetIn, auto percent) HWY_ATTR {
            return CentreFullCrossfadeOf(d, dryIn, wetIn, percent);
        },
        dry, wet, mixPercent);
}

void LagrangeRingReadKernel(const RingReadSetup& setup, const float* timesSeconds, float* out, int len)
{
    const FloatTag d;
    const hn::RebindToSigned<FloatTag> di;
    const auto lanes = static_cast<int>(hn::Lanes(d));
    // Highway builds Iota through memory: once per call, not per vector.
    const auto laneIndex = hn::Iota(di, 0);
    // Two passes over batches: with the positions of a whole batch known before its first fetch,
    // the fetches and interpolations of many vectors overlap. Longer batches measured faster, up to
    // about this length.
    constexpr int batchLength = 256; // a multiple of every vector length
    // Per-batch scratch on the stack, 2 KB for both arrays together, so the kernel never
    // allocates. The locate pass fills it and the interpolate pass reads it back.
    HWY_ALIGN float fractions[batchLength];
    HWY_ALIGN int32_t positions[batchLength];
    // Example with len 600: batches of 256, 256 and 88 elements.
    for (int start = 0; start < len; start += batchLength)
    {
        // Because 256 is a multiple of every vector length, every vector in a full batch is full,
        // and i + lanes never exceeds 256. So writes of whole vectors into fractions and positions
        // stay inside the arrays, even for the last vector of a short batch.
        const int length = std::min(batchLength, len - start);
        const float* seconds = timesSeconds + start;
        for (int i = 0; i < length; i += lanes)
        {
            const auto tail = static_cast<std::size_t>(length - i);
            // The last vector of a short batch loads only the remaining times, so no time beyond
            // len is read. Its extra lanes still get located and interpolated, but they are never
            // stored.
            const auto time = i + lanes <= length ? hn::LoadU(d, seconds + i) : LoadTailRepeatingLast(d, seconds + i, tail);
            // start + i is the element's index in the whole block, so positions follow
            // firstPosition + i across batch boundaries.
            LocateLanes(d, setup, time, laneIndex, start + i, fractions + i, positions + i);
        }
        for (int i = 0; i < length; i += lanes)
        {
            const auto y = InterpolateLanes(d, setup, fractions + i, positions + i);
            // Only length - i results of a partial vector are written, so out is never written
            // past len.
            if (i + lanes <= length)
                hn::StoreU(y, d, out + start + i);
            else
                StoreTail(d, y, out + start + i, static_cast<std::size_t>(length - i));
        }
    }
}
} // namespace ZefrinDSP::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace ZefrinDSP
{
// Each HWY_EXPORT builds a table of the function's compiled copies, one per target, for the
// dispatch calls below to choose from.
HWY_EXPORT(SetKernel);
HWY_EXPORT(VectorSlopeKernel);
HWY_EXPORT(FracSlopeKernel);
HWY_EXPORT(MulCKernel);
HWY_EXPORT(AddCKernel);
HWY_EXPORT(MulKernel);
HWY_EXPORT(AddKernel);
HWY_EXPORT(SubKernel);
HWY_EXPORT(MinEveryKernel);
HWY_EXPORT(MinKernel);
HWY_EXPORT(AllEqualKernel);
HWY_EXPORT(AllWithinKernel);
HWY_EXPORT(ZeroNonFiniteAndClampKernel);
HWY_EXPORT(ThresholdKernel);
HWY_EXPORT(MultiplyAddKernel);
HWY_EXPORT(ScaleAddKernel);
HWY_EXPORT(WeightedSumKernel);
HWY_EXPORT(ScaledProductKernel);
HWY_EXPORT(ScaledMultiplyAddKernel);
HWY_EXPORT(SqrKernel);
HWY_EXPORT(FloorKernel);
HWY_EXPORT(FracKernel);
HWY_EXPORT(ExpKernel);
HWY_EXPORT(LnKernel);
HWY_EXPORT(PowKernel);
HWY_EXPORT(SinKernel);
HWY_EXPORT(TanhKernel);
HWY_EXPORT(FastTanhKernel);
HWY_EXPORT(AddFastTanhKernel);
HWY_EXPORT(CentreFullCrossfadeKernel);
HWY_EXPORT(LagrangeRingReadKernel);

void vectorLibraryInit()
{
    // The processor is examined once; afterwards every dispatch is a table lookup. Concurrent
    // first calls store the same choice atomically.
    adoptChosenTarget();
}

void Set(float value, float* dst, int len) { ZEFRIN_DISPATCH(SetKernel)(value, dst, len); }

// Zero skips dispatch: under IEEE 754, float bits that are all zero are +0.0f, so a byte fill is
// enough.
void Zero(float* dst, int len)
{
    if (len > 0)
        std::memset(dst, 0, static_cast<std::size_t>(len) * sizeof(float));
}

void Copy(const float* src, float* dst, int len)
{
    // memmove, unlike the element-wise operations, also accepts partially overlapping src and dst.
    if (len > 0)
        std::memmove(dst, src, static_cast<std::size_t>(len) * sizeof(float));
}

void MulC(const float* src, float value, float* dst, int len) { ZEFRIN_DISPATCH(MulCKernel)(src, value, dst, len); }
void AddC(const float* src, float value, float* dst, int len) { ZEFRIN_DISPATCH(AddCKernel)(src, value, dst, len); }
// The in-place forms reuse the general kernel with the destination as a source, which MapLanes
// permits.
void AddC_I(float value, float* srcDst, int len) { AddC(srcDst, value, srcDst, len); }
// x * (1 / value) can differ in the last bit from x / value. A value of 0 makes the multiplier
// infinite, so zero elements become NaN and the others ±inf.
void DivC(const float* src, float value, float* dst, int len) { MulC(src, 1.0f / value, dst, len); }
void Mul(const float* src1, const float* src2, float* dst, int len) { ZEFRIN_DISPATCH(MulKernel)(src1, src2, dst, len); }
void Add(const float* src1, const float* src2, float* dst, int len) { ZEFRIN_DISPATCH(AddKernel)(src1, src2, dst, len); }
void Add_I(const float* src, float* srcDst, int len) { Add(src, srcDst, srcDst, len); }
void Sub(const float* src1, const float* src2, float* dst, int len) { ZEFRIN_DISPATCH(SubKernel)(src1, src2, dst, len); }
// srcDst is passed as both source and destination, which MapLanes allows.
void Sqr_I(float* srcDst, int len) { ZEFRIN_DISPATCH(SqrKernel)(srcDst, srcDst, len); }

void MinEvery(const float* src1, const float* src2, float* dst, int len)
{
    ZEFRIN_DISPATCH(MinEveryKernel)(src1, src2, dst, len);
}

float Min(const float* src, int len) { return ZEFRIN_DISPATCH(MinKernel)(src, len); }
bool AllEqual(const float* src, int len) { return ZEFRIN_DISPATCH(AllEqualKernel)(src, len); }
bool AllWithin(const float* src, int len, float limit) { return ZEFRIN_DISPATCH(AllWithinKernel)(src, len, limit); }
void ZeroNonFiniteAndClamp(const float* src, float* dst, int len, float limit)
{
    ZEFRIN_DISPATCH(ZeroNonFiniteAndClampKernel)(src, dst, len, limit);
}

void Threshold(const float* src, float* dst, int len, float level, ThresholdCompare compare)
{
    // Passing level as the replacement too means values on the chosen side become exactly level.
    ZEFRIN_DISPATCH(ThresholdKernel)(src, dst, len, level, level, compare);
}

void ThresholdBelow(const float* src, float* dst, int len, float level)
{
    // less: every element below level is raised to level.
    Threshold(src, dst, len, level, ThresholdCompare::less);
}

void ThresholdAbove_I(float* srcDst, int len, float level)
{
    // greater: every element above level is lowered to level, in place.
    Threshold(srcDst, srcDst, len, level, ThresholdCompare::greater);
}

void ThresholdBelowValue(const float* src, float* dst, int len, float level, float value)
{
    // The Value variants keep the comparison level but write a separate replacement value.
    ZEFRIN_DISPATCH(ThresholdKernel)(src, dst, len, level, value, ThresholdCompare::less);
}

void ThresholdAboveValue_I(float* srcDst, int len, float level, float value)
{
    ZEFRIN_DISPATCH(ThresholdKernel)(srcDst, srcDst, len, level, value, ThresholdCompare::greater);
}

void VectorSlope(float* dst, int len, float offset, float slope)
{
    ZEFRIN_DISPATCH(VectorSlopeKernel)(dst, len, offset, slope);
}

void FracSlope(float* dst, int len, float offset, float slope)
{
    ZEFRIN_DISPATCH(FracSlopeKernel)(dst, len, offset, slope);
}

void Exp(const float* src, float* dst, int len) { ZEFRIN_DISPATCH(ExpKernel)(src, dst, len); }
void Ln(const float* src, float* dst, int len) { ZEFRIN_DISPATCH(LnKernel)(src, dst, len); }
// Dispatches to the double-width PowKernel, whose steps are half as wide as those of the other
// kernels.
void Pow(const float* src1, const float* src2, float* dst, int len) { ZEFRIN_DISPATCH(PowKernel)(src1, src2, dst, len); }
void Sin(const float* src, float* dst, int len) { ZEFRIN_DISPATCH(SinKernel)(src, dst, len); }
void Tanh(const float* src, float* dst, int len) { ZEFRIN_DISPATCH(TanhKernel)(src, dst, len); }
void FastTanh(const float* src, float* dst, int len) { ZEFRIN_DISPATCH(FastTanhKernel)(src, dst, len); }
// One pass, with the same rounding as FastTanh followed by Add_I.
void AddFastTanh_I(const float* src, float* srcDst, int len) { ZEFRIN_DISPATCH(AddFastTanhKernel)(src, srcDst, len); }

void CentreFullCrossfade(const float* dry, const float* wet, const float* mixPercent, float* out, int n)
{
    // out may alias dry or wet, but not mixPercent, which the header does not list.
    ZEFRIN_DISPATCH(CentreFullCrossfadeKernel)(dry, wet, mixPercent, out, n);
}
void Frac(const float* src, float* dst, int len) { ZEFRIN_DISPATCH(FracKernel)(src, dst, len); }
void Floor(const float* src, float* dst, int len) { ZEFRIN_DISPATCH(FloorKernel)(src, dst, len); }

void weightedSum(const float* src1, float factor1, const float* src2, float factor2, float* out, int n)
{
    ZEFRIN_DISPATCH(WeightedSumKernel)(src1, factor1, src2, factor2, out, n);
}

void scaledProduct(const float* a, const float* b, float factor, float* out, int n)
{
    ZEFRIN_DISPATCH(ScaledProductKernel)(a, b, factor, out, n);
}

void scaledMultiplyAdd(const float* a, const float* b, const float* c, float factor, float* out, int n)
{
    ZEFRIN_DISPATCH(ScaledMultiplyAddKernel)(a, b, c, factor, out, n);
}

void LagrangeRingRead(const RingReadSetup& setup, const float* timesSeconds, float* out, int len)
{
    // setup is read by every lane of the kernel, and timesSeconds has len entries.
    ZEFRIN_DISPATCH(LagrangeRingReadKernel)(setup, timesSeconds, out, len);
}

void multiplyAdd(const float* a, const float* b, const float* c, float* out, int n)
{
    // The product and the sum are rounded separately, even on processors with fused multiply-add.
    ZEFRIN_DISPATCH(MultiplyAddKernel)(a, b, c, out, n);
}

void scaleAdd(const float* src, float factor, const float* addend, float* out, int n)
{
    // out may alias src or addend.
    ZEFRIN_DISPATCH(ScaleAddKernel)(src, factor, addend, out, n);
}
} // namespace ZefrinDSP
#endif // HWY_ONCE
