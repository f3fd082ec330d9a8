/*
 * Scales a mono signal in place by a gain in decibels, turned into a linear factor as e^(dB × ln
 * 10 / 20). process sends a constant gain to processConstant and a per-sample gain buffer to
 * processBuffered. processBuffered works in pieces no longer than the scratch buffer, which the
 * constructor allocates once. For example, 6 dB gives e^0.6908 ≈ 1.995 and -6 dB gives about
 * 0.501.
 */
#include "engine/blocks/Gain.h"

#include "engine/vector/VectorOps.h"

#include <algorithm>
#include <cmath>

using namespace ZefrinDSP;

namespace
{
constexpr double logPerDecibel = 0.11512925464970002; // ln 10 / 20
constexpr float logPerDecibelSingle = 0.1151292f;
// Adding and removing 100 dB flushes tiny decibel values to exactly 0 dB.
constexpr float decibelFlushOffset = 100.0f;
} // namespace

Gain::Gain() : scratch(std::make_unique_for_overwrite<float[]>(scratchCapacity)) {}

void Gain::process(float* signal, uint64_t numSamples, const GainParameters& parameters)
{
    const ParameterInput& gain = parameters.gain;
    // The per-sample path needs both the flag and a non-null buffer; otherwise the constant value
    // is used, even when a buffer pointer is set.
    if (gain.useBuffer && gain.buffer != nullptr)
        processBuffered(signal, numSamples, gain.buffer);
    else
        processConstant(signal, numSamples, gain.value);
}

void Gain::processConstant(float* signal, uint64_t numSamples, float decibels) const
{
    const float shifted = decibels + decibelFlushOffset;
    // Adding and then removing the offset in float turns values near zero into exactly 0. For
    // example, 1e-6 dB plus 100 rounds to 100.0f, which gives a factor of exactly 1.
    const double flushed = static_cast<double>(shifted) - static_cast<double>(decibelFlushOffset);
    const auto factor = static_cast<float>(std::exp(flushed * logPerDecibel));
    MulC(signal, factor, signal, static_cast<int>(numSamples));
}

void Gain::processBuffered(float* signal, uint64_t numSamples, const float* decibels)
{
    // Sub-blocks never exceed the scratch buffer; longer calls are taken piece by piece.
    for (uint64_t start = 0; start < numSamples; start += scratchCapacity)
    {
        const auto length = static_cast<int>(std::min(scratchCapacity, numSamples - start));
        float* factors = scratch.get();
        AddC(decibels + start, decibelFlushOffset, factors, length);
        AddC(factors, -decibelFlushOffset, factors, length);
        MulC(factors, logPerDecibelSingle, factors, length);
        Exp(factors, factors, length);
        Mul(signal + start, factors, signal + start, length);
    }
}
