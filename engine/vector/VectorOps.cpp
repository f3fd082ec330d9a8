// Placeholder plain-loop implementation; the SIMD layer replaces it.
#include "VectorOps.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <new>

namespace ZefrinDSP
{
void vectorLibraryInit() {}

void Set(float value, float* dst, int len) { std::fill(dst, dst + len, value); }
void Zero(float* dst, int len) { std::fill(dst, dst + len, 0.0f); }
void Copy(const float* src, float* dst, int len) { std::copy(src, src + len, dst); }
void MulC(const float* src, float value, float* dst, int len) { for (int i = 0; i < len; ++i) dst[i] = src[i] * value; }
void AddC(const float* src, float value, float* dst, int len) { for (int i = 0; i < len; ++i) dst[i] = src[i] + value; }
void AddC_I(float value, float* srcDst, int len) { AddC(srcDst, value, srcDst, len); }
void DivC(const float* src, float value, float* dst, int len) { MulC(src, 1.0f / value, dst, len); }
void Mul(const float* a, const float* b, float* dst, int len) { for (int i = 0; i < len; ++i) dst[i] = a[i] * b[i]; }
void Add(const float* a, const float* b, float* dst, int len) { for (int i = 0; i < len; ++i) dst[i] = a[i] + b[i]; }
void Add_I(const float* src, float* srcDst, int len) { Add(src, srcDst, srcDst, len); }
void Sub(const float* a, const float* b, float* dst, int len) { for (int i = 0; i < len; ++i) dst[i] = b[i] - a[i]; }
void Sqr_I(float* x, int len) { for (int i = 0; i < len; ++i) x[i] *= x[i]; }
void MinEvery(const float* a, const float* b, float* dst, int len) { for (int i = 0; i < len; ++i) dst[i] = std::min(a[i], b[i]); }

void Threshold(const float* src, float* dst, int len, float level, ThresholdCompare compare)
{
    for (int i = 0; i < len; ++i)
    {
        const float x = src[i];
        dst[i] = (compare == ThresholdCompare::less ? x < level : x > level) ? level : x;
    }
}
void ThresholdBelow(const float* src, float* dst, int len, float level) { Threshold(src, dst, len, level, ThresholdCompare::less); }
void ThresholdAbove_I(float* x, int len, float level) { Threshold(x, x, len, level, ThresholdCompare::greater); }
void ThresholdBelowValue(const float* src, float* dst, int len, float level, float value)
{
    for (int i = 0; i < len; ++i) dst[i] = src[i] < level ? value : src[i];
}
void ThresholdAboveValue_I(float* x, int len, float level, float value)
{
    for (int i = 0; i < len; ++i) x[i] = x[i] > level ? value : x[i];
}
void VectorSlope(float* dst, int len, float offset, float slope)
{
    for (int i = 0; i < len; ++i) dst[i] = offset + slope * static_cast<float>(i);
}
void Exp(const float* src, float* dst, int len) { for (int i = 0; i < len; ++i) dst[i] = std::exp(src[i]); }
void Ln(const float* src, float* dst, int len) { for (int i = 0; i < len; ++i) dst[i] = std::log(src[i]); }
void Pow(const float* a, const float* b, float* dst, int len) { for (int i = 0; i < len; ++i) dst[i] = std::pow(a[i], b[i]); }
void Sin(const float* src, float* dst, int len) { for (int i = 0; i < len; ++i) dst[i] = std::sin(src[i]); }
void Tanh(const float* src, float* dst, int len) { for (int i = 0; i < len; ++i) dst[i] = std::tanh(src[i]); }
void Frac(const float* src, float* dst, int len) { for (int i = 0; i < len; ++i) dst[i] = src[i] - std::floor(src[i]); }
void Floor(const float* src, float* dst, int len) { for (int i = 0; i < len; ++i) dst[i] = std::floor(src[i]); }

void multiplyAdd(const float* a, const float* b, const float* c, float* out, int n)
{
    for (int i = 0; i < n; ++i) out[i] = a[i] * b[i] + c[i];
}
void scaleAdd(const float* src, float factor, const float* addend, float* out, int n)
{
    for (int i = 0; i < n; ++i) out[i] = factor * src[i] + addend[i];
}

struct BiquadSectionState
{
    float b0, b1, b2, a1, a2;
    float z1, z2;
};

int BiquadStateSize(int sections) { return static_cast<int>(sizeof(BiquadSectionState)) * sections; }
void* AlignedAlloc(int bytes) { return ::operator new(static_cast<std::size_t>(bytes), std::align_val_t{64}); }
void AlignedFree(void* buffer) { ::operator delete(buffer, std::align_val_t{64}); }

void BiquadInit(BiquadSectionState** stateOut, const float* taps, int, const float* delayLine, void* workBuffer)
{
    auto* s = new (workBuffer) BiquadSectionState{taps[0], taps[1], taps[2], taps[4], taps[5],
                                                  delayLine ? delayLine[0] : 0.0f, delayLine ? delayLine[1] : 0.0f};
    *stateOut = s;
}
void BiquadGetDelayLine(const BiquadSectionState* s, float* out) { out[0] = s->z1; out[1] = s->z2; }
void BiquadFilter_I(float* x, int len, BiquadSectionState* s)
{
    float z1 = s->z1, z2 = s->z2;
    for (int i = 0; i < len; ++i)
    {
        const float in = x[i];
        const float y = s->b0 * in + z1;
        z1 = s->b1 * in - s->a1 * y + z2;
        z2 = s->b2 * in - s->a2 * y;
        x[i] = y;
    }
    s->z1 = z1; s->z2 = z2;
}
} // namespace ZefrinDSP
