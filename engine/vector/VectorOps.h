#pragma once

// Single-precision vector primitives of the engine. Every per-sample computation in the
// engine goes through these on whole blocks (at most 4096 floats). The implementation picks
// the processor's best instruction set once, in vectorLibraryInit.
//
// Every operation takes any length (len <= 0 does nothing) and unaligned pointers, never allocates,
// and gives each element the same result wherever it lies in the block. The element-wise
// operations also accept dst equal to any source (the same array, not a partial overlap).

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

// Transcendentals. Largest error against the exactly rounded result, in units in the last place
// of that result (for subnormal results: in units of the smallest subnormal), on every instruction
// set, measured over all float arguments (Pow: all bases for a set of exponents). Special values
// behave as in the C library unless stated.
struct VectorMathMaxError
{
    static constexpr double expUlp = 1.5;  // e^x; inf above x = 88.72, 0 below x = -104
    static constexpr double lnUlp = 1.0;   // ln x; ln 0 = -inf, ln of a negative number is NaN
    static constexpr double powUlp = 1.0;  // x^y; 0^y = 0 for y > 0, 1^y = 1 and x^0 = 1 for every y and x
    static constexpr double sinUlp = 2.5;  // sin x for |x| <= 32768; beyond it, the C library's sin
    static constexpr double tanhUlp = 3.0; // tanh x; exactly ±1 for |x| >= 9.1, including ±inf
};

void Exp(const float* src, float* dst, int len);
void Ln(const float* src, float* dst, int len);
// Element-wise src1 ^ src2.
void Pow(const float* src1, const float* src2, float* dst, int len);
void Sin(const float* src, float* dst, int len);
void Tanh(const float* src, float* dst, int len);
// x - floor(x), in [0, 1): for tiny negative x, where the difference rounds to 1, the largest float
// below 1.
void Frac(const float* src, float* dst, int len);
void Floor(const float* src, float* dst, int len);

// out[i] = a[i] * b[i] + c[i]; out may alias a, b or c.
void multiplyAdd(const float* a, const float* b, const float* c, float* out, int n);
// out[i] = factor * src[i] + addend[i]; out may alias src or addend.
void scaleAdd(const float* src, float factor, const float* addend, float* out, int n);

// Second-order IIR sections: y = b0 x + b1 x1 + b2 x2 - a1 y1 - a2 y2 (transposed direct form II).
// Sections of one state run in series. Plain scalar code, so results are the same on every processor.
struct BiquadSectionState;

// Bytes of work buffer a state with this many sections needs.
int BiquadStateSize(int sections);
// 64-byte aligned; for preparing only (throws std::bad_alloc on failure or a negative size).
void* AlignedAlloc(int bytes);
void AlignedFree(void* buffer);
// taps: b0, b1, b2, a0, a1, a2 per section. a0 should be 1; other taps are divided by any other
// non-zero a0, and a0 = 0 gives a silent section. delayLine: 2 floats per section, or null for
// silence. workBuffer: BiquadStateSize(sections) bytes from AlignedAlloc; the state lives in it.
void BiquadInit(BiquadSectionState** stateOut, const float* taps, int sections, const float* delayLine,
                void* workBuffer);
// Copies the 2 delay values per section out. A state initialised with them continues the filter
// exactly where this one stopped.
void BiquadGetDelayLine(const BiquadSectionState* state, float* delayLineOut);
void BiquadFilter_I(float* srcDst, int len, BiquadSectionState* state);
} // namespace ZefrinDSP
