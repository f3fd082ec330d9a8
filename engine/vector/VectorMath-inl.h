// Per-instruction-set transcendental kernels: Highway's vector math plus the edge handling and the
// extra precision the engine relies on. VectorOps.cpp compiles this once per target.

// Highway's per-target include guard: the header is re-entered once for every target.
#if defined(ZEFRIN_ENGINE_VECTOR_MATH_INL_H_) == defined(HWY_TARGET_TOGGLE)
#ifdef ZEFRIN_ENGINE_VECTOR_MATH_INL_H_
#undef ZEFRIN_ENGINE_VECTOR_MATH_INL_H_
#else
#define ZEFRIN_ENGINE_VECTOR_MATH_INL_H_
#endif

#include <hwy/highway.h>
#include <hwy/contrib/math/math-inl.h>

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>

HWY_BEFORE_NAMESPACE();
namespace ZefrinDSP::HWY_NAMESPACE
{
namespace hn = hwy::HWY_NAMESPACE;

// e^x. Outside [-110, 89] the float result is 0 or inf anyway; the clamp keeps Highway's exponent
// arithmetic inside int32, which alone turns large arguments into garbage instead of inf.
template <class D>
HWY_INLINE hn::Vec<D> ExpOf(D d, hn::Vec<D> x)
{
    const auto isNaN = hn::IsNaN(x);
    const auto clamped = hn::Min(hn::Max(hn::IfThenZeroElse(isNaN, x), hn::Set(d, -110.0f)), hn::Set(d, 89.0f));
    return hn::IfThenElse(isNaN, x, hn::Exp(d, clamped));
}

// Natural logarithm with the C library's answers where Highway's Log is undefined: ln(±0) = -inf
// (Highway gives about -104), ln(inf) = inf, and a negative or NaN argument gives NaN.
template <class D>
HWY_INLINE hn::Vec<D> LnOf(D d, hn::Vec<D> x)
{
    const auto zero = hn::Zero(d);
    const auto inf = hn::Inf(d);
    auto y = hn::Log(d, x);
    y = hn::IfThenElse(hn::Eq(x, zero), hn::Neg(inf), y);
    y = hn::IfThenElse(hn::Eq(x, inf), inf, y);
    return hn::IfThenElse(hn::Ge(x, zero), y, hn::NaN(d));
}

// log2 of a float's mantissa m in [sqrt(1/2), sqrt(2)), in double: with z = (m - 1) / (m + 1),
// log2 m = 2 / ln 2 * atanh z = z * sum of w^i * 2 / ((2i + 1) ln 2), w = z^2 <= 0.0295. Terms up
// to w^6 leave a relative error below 2e-12. Estrin's scheme keeps the dependency chain short.
template <class DD>
HWY_INLINE hn::Vec<DD> Log2OfMantissa(DD dd, hn::Vec<DD> m)
{
    const auto one = hn::Set(dd, 1.0);
    const auto z = hn::Div(hn::Sub(m, one), hn::Add(m, one));
    const auto w = hn::Mul(z, z);
    const auto w2 = hn::Mul(w, w);
    const auto w4 = hn::Mul(w2, w2);
    const auto c = [dd](int i) HWY_ATTR { return hn::Set(dd, 2.0 / ((2 * i + 1) * 0.69314718055994530942)); };
    const auto p01 = hn::MulAdd(c(1), w, c(0));
    const auto p23 = hn::MulAdd(c(3), w, c(2));
    const auto p45 = hn::MulAdd(c(5), w, c(4));
    const auto p0123 = hn::MulAdd(p23, w2, p01);
    const auto p456 = hn::MulAdd(c(6), w2, p45);
    return hn::Mul(z, hn::MulAdd(p456, w4, p0123));
}

// 2^r for |r| <= 1/2 in double: Taylor terms of e^(r ln 2) up to the 9th power leave a relative
// error below 1e-11; Estrin's scheme again.
template <class DD>
HWY_INLINE hn::Vec<DD> Exp2NearZero(DD dd, hn::Vec<DD> r)
{
    // (ln 2)^i / i!
    static constexpr std::array<double, 10> c = [] {
        std::array<double, 10> terms{};
        double term = 1.0;
        for (std::size_t i = 0; i < terms.size(); ++i)
        {
            terms[i] = term;
            term *= 0.69314718055994530942 / static_cast<double>(i + 1);
        }
        return terms;
    }();
    const auto r2 = hn::Mul(r, r);
    const auto r4 = hn::Mul(r2, r2);
    const auto r8 = hn::Mul(r4, r4);
    const auto pair = [dd, r](std::size_t i) HWY_ATTR { return hn::MulAdd(hn::Set(dd, c[i + 1]), r, hn::Set(dd, c[i])); };
    const auto q0123 = hn::MulAdd(pair(2), r2, pair(0));
    const auto q4567 = hn::MulAdd(pair(6), r2, pair(4));
    return hn::MulAdd(pair(8), r8, hn::MulAdd(q4567, r4, q0123));
}

// mantissa * 2^k for k in [-252, 252], in two exact power-of-two steps so the only rounding is
// the final one (to inf on overflow, to a subnormal or zero on underflow).
template <class DF>
HWY_INLINE hn::Vec<DF> ScaleByPowerOfTwo(DF df, hn::Vec<DF> mantissa, hn::Vec<hn::Rebind<int32_t, DF>> k)
{
    const hn::Rebind<int32_t, DF> di;
    const auto bias = hn::Set(di, 127);
    const auto firstHalf = hn::ShiftRight<1>(k);
    const auto first = hn::BitCast(df, hn::ShiftLeft<23>(hn::Add(firstHalf, bias)));
    const auto second = hn::BitCast(df, hn::ShiftLeft<23>(hn::Add(hn::Sub(k, firstHalf), bias)));
    return hn::Mul(hn::Mul(mantissa, first), second);
}

// base^exponent for float lanes (df has half as many lanes as a full float vector), as
// 2^(exponent * log2|base|). The product is formed in double: in float its rounding error (up to
// |t| * 2^-24) would cost up to ~100 ulp for results near the bottom of the float range, e.g. x^3
// of small x. 2^t is then evaluated in double and rounded once. Special values follow C's pow.
template <class DF>
HWY_INLINE hn::Vec<DF> PowOf(DF df, hn::Vec<DF> base, hn::Vec<DF> exponent)
{
    const hn::Rebind<double, DF> dd;
    const hn::Rebind<int32_t, DF> di;
    const auto zero = hn::Zero(df);
    const auto one = hn::Set(df, 1.0f);
    const auto infinity = hn::Inf(df);
    const auto absBase = hn::Abs(base);

    // |base| = 2^e * m with m in [sqrt(1/2), sqrt(2)); subnormals are scaled into the normal range
    // first. Subtracting sqrt(1/2)'s bits moves mantissas from sqrt(2) up into the next binade.
    const auto isSubnormal = hn::Lt(absBase, hn::Set(df, 0x1p-126f));
    const auto normal = hn::IfThenElse(isSubnormal, hn::Mul(absBase, hn::Set(df, 0x1p23f)), absBase);
    const auto sqrtHalfBits = hn::Set(di, 0x3f3504f3);
    const auto offsetBits = hn::Sub(hn::BitCast(di, normal), sqrtHalfBits);
    const auto e = hn::Sub(hn::ShiftRight<23>(offsetBits),
                           hn::IfThenElseZero(hn::RebindMask(di, isSubnormal), hn::Set(di, 23)));
    const auto m = hn::BitCast(df, hn::Add(hn::And(offsetBits, hn::Set(di, 0x007fffff)), sqrtHalfBits));

    const auto log2Base = hn::Add(hn::PromoteTo(dd, e), Log2OfMantissa(dd, hn::PromoteTo(dd, m)));
    auto t = hn::Mul(hn::PromoteTo(dd, exponent), log2Base);
    // 2^-230 and 2^190 are 0 and inf in float; the clamp keeps k within ScaleByPowerOfTwo's range.
    t = hn::Min(hn::Max(hn::IfThenZeroElse(hn::IsNaN(t), t), hn::Set(dd, -230.0)), hn::Set(dd, 190.0));
    const auto k = hn::Round(t);
    const auto mantissa = hn::DemoteTo(df, Exp2NearZero(dd, hn::Sub(t, k)));
    auto magnitude = ScaleByPowerOfTwo(df, mantissa, hn::DemoteTo(di, k));

    // Zero and infinite bases: 0 or inf by the sign of the exponent; |base| = 1: 1, even for
    // infinite exponents.
    const auto isZero = hn::Eq(absBase, zero);
    const auto toInfinity = hn::Xor(isZero, hn::Gt(exponent, zero));
    magnitude = hn::IfThenElse(hn::Or(isZero, hn::IsInf(base)), hn::IfThenElse(toInfinity, infinity, zero), magnitude);
    magnitude = hn::IfThenElse(hn::Eq(absBase, one), one, magnitude);

    const auto isInteger = hn::Eq(hn::Floor(exponent), exponent);
    const auto halfExponent = hn::Mul(exponent, hn::Set(df, 0.5f));
    const auto isOddInteger = hn::AndNot(hn::Eq(hn::Floor(halfExponent), halfExponent), isInteger);
    auto result = hn::IfThenElse(isOddInteger, hn::CopySign(magnitude, base), magnitude);

    const auto finiteNegativeBase = hn::And(hn::Lt(base, zero), hn::Gt(base, hn::Neg(infinity)));
    const auto undefined =
        hn::Or(hn::AndNot(isInteger, finiteNegativeBase), hn::Or(hn::IsNaN(base), hn::IsNaN(exponent)));
    result = hn::IfThenElse(undefined, hn::NaN(df), result);
    return hn::IfThenElse(hn::Or(hn::Eq(exponent, zero), hn::Eq(base, one)), one, result);
}

// Highway's sine keeps its accuracy for |x| up to this (its argument reduction uses pi in four
// float parts); the engine stays far inside it.
constexpr float sinFastRange = 32768.0f;

// sin x. Lanes beyond the fast range (huge, infinite or NaN arguments) take the C library's path,
// rarely enough that the scalar loop costs nothing in practice.
template <class D>
HWY_INLINE hn::Vec<D> SinOf(D d, hn::Vec<D> x)
{
    const auto inRange = hn::Le(hn::Abs(x), hn::Set(d, sinFastRange)); // false for NaN
    // Highway's polynomial turns -0 into +0; sin(±0) is the argument itself.
    const auto y = hn::IfThenElse(hn::Eq(x, hn::Zero(d)), x, hn::Sin(d, hn::IfThenElseZero(inRange, x)));
    if (HWY_LIKELY(hn::AllTrue(d, inRange)))
        return y;

    HWY_ALIGN float arguments[hn::MaxLanes(d)];
    HWY_ALIGN float results[hn::MaxLanes(d)];
    hn::Store(x, d, arguments);
    hn::Store(y, d, results);
    for (std::size_t i = 0; i < hn::Lanes(d); ++i)
        if (!(std::fabs(arguments[i]) <= sinFastRange))
            results[i] = static_cast<float>(std::sin(static_cast<double>(arguments[i])));
    return hn::Load(d, results);
}

// tanh x. Highway's Tanh already gives exactly ±1 beyond |x| = 18.7, infinities included. NaN
// lanes are kept out of it (its float-to-int step is undefined for NaN on the scalar target) and
// passed through.
template <class D>
HWY_INLINE hn::Vec<D> TanhOf(D d, hn::Vec<D> x)
{
    const auto isNaN = hn::IsNaN(x);
    return hn::IfThenElse(isNaN, x, hn::Tanh(d, hn::IfThenZeroElse(isNaN, x)));
}

// tanh x to within 4e-7: a rational function of degree 13 over 6 in x (odd over even), with x
// clamped where the function reaches 1. One division instead of the exponential and the division of
// TanhOf; it saturates signals, where the difference lies 128 dB down. NaN stays NaN.
template <class D>
HWY_INLINE hn::Vec<D> FastTanhOf(D d, hn::Vec<D> argument)
{
    const auto limit = hn::Set(d, 7.90531110763549805f);
    const auto x = hn::Min(hn::Max(argument, hn::Neg(limit)), limit);
    const auto x2 = hn::Mul(x, x);
    auto p = hn::MulAdd(x2, hn::Set(d, -2.76076847742355e-16f), hn::Set(d, 2.00018790482477e-13f));
    p = hn::MulAdd(x2, p, hn::Set(d, -8.60467152213735e-11f));
    p = hn::MulAdd(x2, p, hn::Set(d, 5.12229709037114e-08f));
    p = hn::MulAdd(x2, p, hn::Set(d, 1.48572235717979e-05f));
    p = hn::MulAdd(x2, p, hn::Set(d, 6.37261928875436e-04f));
    p = hn::MulAdd(x2, p, hn::Set(d, 4.89352455891786e-03f));
    p = hn::Mul(x, p);
    auto q = hn::MulAdd(x2, hn::Set(d, 1.19825839466702e-06f), hn::Set(d, 1.18534705686654e-04f));
    q = hn::MulAdd(x2, q, hn::Set(d, 2.26843463243900e-03f));
    q = hn::MulAdd(x2, q, hn::Set(d, 4.89352518554385e-03f));
    return hn::IfThenElse(hn::IsNaN(argument), argument, hn::Div(p, q));
}

// The dry/wet cross-fade with both signals at full level in the middle (CentreFullCrossfade in
// VectorOps.h), one vector of it.
template <class D>
HWY_INLINE hn::Vec<D> CentreFullCrossfadeOf(D d, hn::Vec<D> dry, hn::Vec<D> wet, hn::Vec<D> percent)
{
    const auto zero = hn::Zero(d);
    const auto one = hn::Set(d, 1.0f);
    const auto clampBelow = [&](hn::Vec<D> x) HWY_ATTR { return hn::IfThenElse(hn::Lt(x, zero), zero, x); };
    const auto clampAbove = [&](hn::Vec<D> x) HWY_ATTR { return hn::IfThenElse(hn::Gt(x, one), one, x); };
    const auto mix = clampAbove(clampBelow(hn::Mul(percent, hn::Set(d, 0.01f))));
    const auto wetGain = clampBelow(clampAbove(hn::Mul(mix, hn::Set(d, 2.0f))));
    const auto dryGain = clampBelow(clampAbove(hn::Add(hn::Mul(mix, hn::Set(d, -2.0f)), hn::Set(d, 2.0f))));
    return hn::Add(hn::Mul(dryGain, dry), hn::Mul(wetGain, wet));
}

// floor(x) always has the sign of x; the emulated Floor of targets without a rounding instruction
// turns -0 into +0.
template <class V>
HWY_INLINE V FloorOf(V x)
{
    return hn::CopySign(hn::Floor(x), x);
}

// x - floor(x), kept below 1: for tiny negative x the difference rounds up to exactly 1.
template <class D>
HWY_INLINE hn::Vec<D> FracOf(D d, hn::Vec<D> x)
{
    const auto fraction = hn::Sub(x, FloorOf(x));
    return hn::IfThenElse(hn::Ge(fraction, hn::Set(d, 1.0f)), hn::Set(d, 0x1.fffffep-1f), fraction);
}
} // namespace ZefrinDSP::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#endif // ZEFRIN_ENGINE_VECTOR_MATH_INL_H_
