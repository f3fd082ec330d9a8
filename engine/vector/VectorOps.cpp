// The element-wise vector operations. Highway's foreach_target compiles the kernels below once per
// instruction set; the public functions at the end dispatch to the best one the processor has.

// A product followed by a sum stays two roundings (multiplyAdd is Mul then Add_I), on processors
// with fused multiply-add too: GCC would otherwise fuse them in the targets that have it. Before
// any include, so every function in this file is compiled alike and still inlines.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC optimize("fp-contract=off")
#endif
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "vector/VectorOps.cpp"
#include <hwy/foreach_target.h> // IWYU pragma: keep

#include <hwy/highway.h>

#include "vector/VectorMath-inl.h"
#include "vector/VectorOps.h"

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

template <class D>
HWY_INLINE void StoreTail(D d, hn::Vec<D> v, hn::TFromD<D>* dst, std::size_t count)
{
    HWY_ALIGN hn::TFromD<D> lanes[hn::MaxLanes(d)];
    hn::Store(v, d, lanes);
    std::memcpy(dst, lanes, count * sizeof(lanes[0]));
}

// dst[i] = op(sources[i]...) over whole vectors, then the tail. Each output vector is stored only
// after its inputs at the same index are loaded, so dst may equal any of the sources. Every lane
// sees the same code whether it lies in the body or the tail.
template <class D, class Op, class... Sources>
HWY_INLINE void MapLanes(D d, int len, float* dst, const Op& op, const Sources*... sources)
{
    if (len <= 0)
        return;
    const auto count = static_cast<std::size_t>(len);
    const std::size_t lanes = hn::Lanes(d);
    std::size_t i = 0;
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

void VectorSlopeKernel(float* dst, int len, float offset, float slope)
{
    // offset + slope * i with the exact index of every lane: no accumulated error.
    GenerateLanes(FloatTag(), len, dst, [offset, slope](auto d, std::size_t first) HWY_ATTR {
        const auto index = hn::Iota(d, static_cast<float>(first));
        return hn::Add(hn::Set(d, offset), hn::Mul(hn::Set(d, slope), index));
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
    MapLanes(FloatTag(), len, dst, [](auto, auto a, auto b) HWY_ATTR { return hn::Sub(b, a); }, src1, src2);
}

void MinEveryKernel(const float* src1, const float* src2, float* dst, int len)
{
    // std::min's choice (the first unless the second is less), also for NaN and signed zeros,
    // where the processor's min instruction would pick differently.
    MapLanes(
        FloatTag(), len, dst, [](auto, auto a, auto b) HWY_ATTR { return hn::IfThenElse(hn::Lt(b, a), b, a); }, src1,
        src2);
}

void ThresholdKernel(const float* src, float* dst, int len, float level, float value, ThresholdCompare compare)
{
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
} // namespace ZefrinDSP::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace ZefrinDSP
{
HWY_EXPORT(SetKernel);
HWY_EXPORT(VectorSlopeKernel);
HWY_EXPORT(MulCKernel);
HWY_EXPORT(AddCKernel);
HWY_EXPORT(MulKernel);
HWY_EXPORT(AddKernel);
HWY_EXPORT(SubKernel);
HWY_EXPORT(MinEveryKernel);
HWY_EXPORT(ThresholdKernel);
HWY_EXPORT(MultiplyAddKernel);
HWY_EXPORT(ScaleAddKernel);
HWY_EXPORT(SqrKernel);
HWY_EXPORT(FloorKernel);
HWY_EXPORT(FracKernel);
HWY_EXPORT(ExpKernel);
HWY_EXPORT(LnKernel);
HWY_EXPORT(PowKernel);
HWY_EXPORT(SinKernel);
HWY_EXPORT(TanhKernel);

void vectorLibraryInit()
{
    // The processor is examined once; afterwards every dispatch is a table lookup. Concurrent
    // first calls store the same choice atomically.
    auto& chosenTarget = hwy::GetChosenTarget();
    if (!chosenTarget.IsInitialized())
        chosenTarget.Update(hwy::SupportedTargets());
}

void Set(float value, float* dst, int len) { HWY_DYNAMIC_DISPATCH(SetKernel)(value, dst, len); }

void Zero(float* dst, int len)
{
    if (len > 0)
        std::memset(dst, 0, static_cast<std::size_t>(len) * sizeof(float));
}

void Copy(const float* src, float* dst, int len)
{
    if (len > 0)
        std::memmove(dst, src, static_cast<std::size_t>(len) * sizeof(float));
}

void MulC(const float* src, float value, float* dst, int len) { HWY_DYNAMIC_DISPATCH(MulCKernel)(src, value, dst, len); }
void AddC(const float* src, float value, float* dst, int len) { HWY_DYNAMIC_DISPATCH(AddCKernel)(src, value, dst, len); }
void AddC_I(float value, float* srcDst, int len) { AddC(srcDst, value, srcDst, len); }
void DivC(const float* src, float value, float* dst, int len) { MulC(src, 1.0f / value, dst, len); }
void Mul(const float* src1, const float* src2, float* dst, int len) { HWY_DYNAMIC_DISPATCH(MulKernel)(src1, src2, dst, len); }
void Add(const float* src1, const float* src2, float* dst, int len) { HWY_DYNAMIC_DISPATCH(AddKernel)(src1, src2, dst, len); }
void Add_I(const float* src, float* srcDst, int len) { Add(src, srcDst, srcDst, len); }
void Sub(const float* src1, const float* src2, float* dst, int len) { HWY_DYNAMIC_DISPATCH(SubKernel)(src1, src2, dst, len); }
void Sqr_I(float* srcDst, int len) { HWY_DYNAMIC_DISPATCH(SqrKernel)(srcDst, srcDst, len); }

void MinEvery(const float* src1, const float* src2, float* dst, int len)
{
    HWY_DYNAMIC_DISPATCH(MinEveryKernel)(src1, src2, dst, len);
}

void Threshold(const float* src, float* dst, int len, float level, ThresholdCompare compare)
{
    HWY_DYNAMIC_DISPATCH(ThresholdKernel)(src, dst, len, level, level, compare);
}

void ThresholdBelow(const float* src, float* dst, int len, float level)
{
    Threshold(src, dst, len, level, ThresholdCompare::less);
}

void ThresholdAbove_I(float* srcDst, int len, float level)
{
    Threshold(srcDst, srcDst, len, level, ThresholdCompare::greater);
}

void ThresholdBelowValue(const float* src, float* dst, int len, float level, float value)
{
    HWY_DYNAMIC_DISPATCH(ThresholdKernel)(src, dst, len, level, value, ThresholdCompare::less);
}

void ThresholdAboveValue_I(float* srcDst, int len, float level, float value)
{
    HWY_DYNAMIC_DISPATCH(ThresholdKernel)(srcDst, srcDst, len, level, value, ThresholdCompare::greater);
}

void VectorSlope(float* dst, int len, float offset, float slope)
{
    HWY_DYNAMIC_DISPATCH(VectorSlopeKernel)(dst, len, offset, slope);
}

void Exp(const float* src, float* dst, int len) { HWY_DYNAMIC_DISPATCH(ExpKernel)(src, dst, len); }
void Ln(const float* src, float* dst, int len) { HWY_DYNAMIC_DISPATCH(LnKernel)(src, dst, len); }
void Pow(const float* src1, const float* src2, float* dst, int len) { HWY_DYNAMIC_DISPATCH(PowKernel)(src1, src2, dst, len); }
void Sin(const float* src, float* dst, int len) { HWY_DYNAMIC_DISPATCH(SinKernel)(src, dst, len); }
void Tanh(const float* src, float* dst, int len) { HWY_DYNAMIC_DISPATCH(TanhKernel)(src, dst, len); }
void Frac(const float* src, float* dst, int len) { HWY_DYNAMIC_DISPATCH(FracKernel)(src, dst, len); }
void Floor(const float* src, float* dst, int len) { HWY_DYNAMIC_DISPATCH(FloorKernel)(src, dst, len); }

void multiplyAdd(const float* a, const float* b, const float* c, float* out, int n)
{
    HWY_DYNAMIC_DISPATCH(MultiplyAddKernel)(a, b, c, out, n);
}

void scaleAdd(const float* src, float factor, const float* addend, float* out, int n)
{
    HWY_DYNAMIC_DISPATCH(ScaleAddKernel)(src, factor, addend, out, n);
}
} // namespace ZefrinDSP
#endif // HWY_ONCE
