#pragma once

// Single-precision vector primitives of the engine. Every per-sample computation in the
// engine goes through these on whole blocks (at most 4096 floats). The implementation picks
// the processor's best instruction set once, in vectorLibraryInit.

#include <cstddef>
#include <cstdint>

namespace ZefrinDSP
{
// Selects the processor-specific implementation. Safe to call any number of times, from any thread.
void vectorLibraryInit();

void Set(float value, float* dst, int len);
void Zero(float* dst, int len);
void Copy(const float* src, float* dst, int len);
void MulC(const float* src, float value, float* dst, int len);
void AddC(const float* src, float value, float* dst, int len);
void AddC_I(float value, float* srcDst, int len);
// Computed as a multiplication by 1 / value.
void DivC(const float* src, float value, float* dst, int len);
void Mul(const float* src1, const float* src2, float* dst, int len);
void Add(const float* src1, const float* src2, float* dst, int len);
void Add_I(const float* src, float* srcDst, int len);
// dst = src2 - src1: the first argument is subtracted from the second.
void Sub(const float* src1, const float* src2, float* dst, int len);
void Sqr_I(float* srcDst, int len);
void MinEvery(const float* src1, const float* src2, float* dst, int len);

enum class ThresholdCompare
{
    less,
    greater
};

// One clamp primitive: values on the selected side of level become level.
void Threshold(const float* src, float* dst, int len, float level, ThresholdCompare compare);
void ThresholdBelow(const float* src, float* dst, int len, float level);
void ThresholdAbove_I(float* srcDst, int len, float level);
void ThresholdBelowValue(const float* src, float* dst, int len, float level, float value);
void ThresholdAboveValue_I(float* srcDst, int len, float level, float value);

// dst[i] = offset + slope * i
void VectorSlope(float* dst, int len, float offset, float slope);

void Exp(const float* src, float* dst, int len);
void Ln(const float* src, float* dst, int len);
// Element-wise src1 ^ src2.
void Pow(const float* src1, const float* src2, float* dst, int len);
void Sin(const float* src, float* dst, int len);
void Tanh(const float* src, float* dst, int len);
// x - floor(x)
void Frac(const float* src, float* dst, int len);
void Floor(const float* src, float* dst, int len);

// out[i] = a[i] * b[i] + c[i]; out may alias a, b or c.
void multiplyAdd(const float* a, const float* b, const float* c, float* out, int n);
// out[i] = factor * src[i] + addend[i]; out may alias src or addend.
void scaleAdd(const float* src, float factor, const float* addend, float* out, int n);

// Second-order IIR sections: y = b0 x + b1 x1 + b2 x2 - a1 y1 - a2 y2 (transposed direct form II).
struct BiquadSectionState;

int BiquadStateSize(int sections);
void* AlignedAlloc(int bytes);
void AlignedFree(void* buffer);
// taps: b0, b1, b2, a0, a1, a2 per section (a0 must be 1); delayLine: 2 floats per section or null.
void BiquadInit(BiquadSectionState** stateOut, const float* taps, int sections, const float* delayLine,
                void* workBuffer);
void BiquadGetDelayLine(const BiquadSectionState* state, float* delayLineOut);
void BiquadFilter_I(float* srcDst, int len, BiquadSectionState* state);
} // namespace ZefrinDSP
