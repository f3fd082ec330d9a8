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
// The least element: NaN when any element is NaN, +inf for len <= 0.
float Min(const float* src, int len);
// Whether every element compares equal to the first (so +0 and -0 count as equal, and NaN never
// does); true for len <= 1.
bool AllEqual(const float* src, int len);

// Whether every element is a number no further from zero than limit (so never NaN or infinite,
// for a finite limit); true for len <= 0.
bool AllWithin(const float* src, int len, float limit);
// dst[i] = src[i] clamped to [-limit, limit], or 0 where src[i] is NaN or infinite.
void ZeroNonFiniteAndClamp(const float* src, float* dst, int len, float limit);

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
// dst[i] = Frac(offset + slope * i): VectorSlope then Frac in one pass, with the same results.
void FracSlope(float* dst, int len, float offset, float slope);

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
    // FastTanh, as an absolute error (3e-7 with fused multiply-add): 128 dB below full scale.
    static constexpr double fastTanhAbsolute = 4.0e-7;
};

void Exp(const float* src, float* dst, int len);
void Ln(const float* src, float* dst, int len);
// Element-wise src1 ^ src2.
void Pow(const float* src1, const float* src2, float* dst, int len);
void Sin(const float* src, float* dst, int len);
void Tanh(const float* src, float* dst, int len);
// tanh x within VectorMathMaxError::fastTanhAbsolute and never beyond ±1; NaN stays NaN.
void FastTanh(const float* src, float* dst, int len);
// srcDst[i] = FastTanh(src[i]) + srcDst[i]: FastTanh then Add_I in one pass, with the same results.
void AddFastTanh_I(const float* src, float* srcDst, int len);
// x - floor(x), in [0, 1): for tiny negative x, where the difference rounds to 1, the largest float
// below 1.
void Frac(const float* src, float* dst, int len);
void Floor(const float* src, float* dst, int len);

// out[i] = a[i] * b[i] + c[i]; out may alias a, b or c.
void multiplyAdd(const float* a, const float* b, const float* c, float* out, int n);
// out[i] = factor * src[i] + addend[i]; out may alias src or addend.
void scaleAdd(const float* src, float factor, const float* addend, float* out, int n);
// Fused forms of common sequences, rounded after every operation like the sequences they replace,
// in one pass. out may alias any source.
// out[i] = factor1 * src1[i] + factor2 * src2[i]: MulC(src2, factor2) then scaleAdd(src1, factor1).
void weightedSum(const float* src1, float factor1, const float* src2, float factor2, float* out, int n);
// out[i] = (a[i] * b[i]) * factor: Mul then MulC.
void scaledProduct(const float* a, const float* b, float factor, float* out, int n);
// out[i] = (a[i] * b[i] + c[i]) * factor: multiplyAdd then MulC.
void scaledMultiplyAdd(const float* a, const float* b, const float* c, float factor, float* out, int n);

// The dry/wet cross-fade with both signals at full level in the middle: with
// m = mixPercent[i] x 0.01 clamped to 0 .. 1, out[i] = dryGain x dry[i] + wetGain x wet[i], where
// wetGain = m x 2 and dryGain = m x -2 + 2, each clamped to 0 .. 1. Rounded after every operation
// like that sequence of MulC, ThresholdAbove_I, ThresholdBelow, AddC_I, Mul and Add; out may alias
// dry or wet.
void CentreFullCrossfade(const float* dry, const float* wet, const float* mixPercent, float* out, int n);

// Fractional-delay reads from a ring buffer, for the delay line. For every i, with
// d = timesSeconds[i] * sampleRate raised to minimumDelay (also when NaN) and then cut to
// maximumDelay, k = floor(d) and f = d - k: the position p = firstPosition + i - k, moved up by
// capacity when below wrapBelow; the four points y0..y3 = data[p], data[p - 1], data[p - 2],
// data[p - 3], each index clamped to 0 .. lastElement; and
// out[i] = y1 + f * ((y2 - y1) - w * (A * f + B)) with w = f * (-1/6) + 1/6,
// A = (y3 - y0) - 3 (y2 - y1) and B = (2 y0 - 3 y1) + y3, rounded after every operation: the
// Lagrange polynomial through (-1, y0), (0, y1), (1, y2), (2, y3) at f. Bit-identical on every
// instruction set.
struct RingReadSetup
{
    const float* data;
    int lastElement;
    int capacity;
    int wrapBelow;
    int firstPosition;
    float sampleRate;
    float minimumDelay;
    float maximumDelay;
};

void LagrangeRingRead(const RingReadSetup& setup, const float* timesSeconds, float* out, int len);

// Second-order IIR sections: y = b0 x + b1 x1 + b2 x2 - a1 y1 - a2 y2 (transposed direct form II).
// Sections of one state run in series. Plain scalar code, so results are the same on every processor.
struct BiquadSection
{
    float b0, b1, b2, a1, a2;
    // The parts of the next two outputs already known.
    float z1, z2;

    // One sample through the section. Scalar and without fused multiply-add (the engine is
    // compiled with -ffp-contract=off), so every loop that runs it gets the same results.
    float next(float in)
    {
        const float out = b0 * in + z1;
        z1 = b1 * in - a1 * out + z2;
        z2 = b2 * in - a2 * out;
        return out;
    }
};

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
// Section s of the state, for loops that run it themselves.
BiquadSection& BiquadSectionAt(BiquadSectionState* state, int section);
// Two independent filters at once, e.g. the two channels of a stereo filter: the same results as
// BiquadFilter_I on each, with the two recursions interleaved so that their latencies overlap.
// The two signals must not overlap.
void BiquadFilterPair_I(float* first, BiquadSectionState* firstState, float* second, BiquadSectionState* secondState,
                        int len);
} // namespace ZefrinDSP
