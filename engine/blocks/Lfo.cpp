/*
 * Makes modulation signals for several outputs that share one running phase, in one of two ways.
 * The tempo-synchronised per-sample form works out each value directly from the host beat
 * position. The vector form has output 0 advance the phase (and the random hold) and leave its
 * ramp in phaseBuffer. The other outputs copy that ramp, so output 0 must run first in each block.
 * Each output then shifts the ramp by its phase offset and shapes it. Both forms end by scaling by
 * the amount and, optionally, low-pass smoothing. advancePhaseRamp performs only output 0's ramp
 * step, for callers that shape the values themselves.
 */
#include "engine/blocks/Lfo.h"

#include "engine/EngineLimits.h"
#include "engine/vector/VectorOps.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <numbers>

namespace
{
constexpr float twoPi = 2.0f * std::numbers::pi_v<float>;
constexpr float halfPi = 0.5f * std::numbers::pi_v<float>;
} // namespace

Lfo::Lfo()
    : phaseBuffer(maxSubBlockSamples, 0.0f), amountBuffer(maxSubBlockSamples), scratch(maxSubBlockSamples)
{
}

void Lfo::prepare(int numChannels, double newSampleRate)
{
    ProcessBlock::prepare(numChannels, newSampleRate);
    reset();
    smoothingFilter.prepare(numChannels, newSampleRate);
    // The smoothing filter redesigns its coefficients once per sub-block rather than every 64
    // samples.
    smoothingFilter.chunkSize = maxSubBlockSamples;
}

// Only the phase goes back to 0; the random-hold values and the synchronised random state keep
// their values.
void Lfo::reset() { phase = 0.0f; }

void Lfo::generate(float* out, uint64_t numSamples, uint64_t output, const LfoParameters& p)
{
    assert(numSamples <= maxSubBlockSamples && "Lfo: block longer than the engine buffers");
    // The clamp still limits n in builds where the assert is compiled out.
    const int n = static_cast<int>(std::min(numSamples, maxSubBlockSamples));
    if (n == 0)
        return;
    if (syncMode == LfoSyncMode::tempo && perSample)
    {
        generateSynchronisedPerSample(out, n, output, p);
    }
    else
    {
        // Only output 0 moves the phase forward; every other output reuses the ramp that output 0
        // left in phaseBuffer during this block.
        if (output == 0)
        {
            const float period = periodMs(p);
            if (randomHold)
                advanceRandomHold(n, period, p.phaseOffset);
            generatePhaseRamp(out, n, period);
        }
        else
        {
            ZefrinDSP::Copy(phaseBuffer.data(), out, n);
        }
        applyPhaseOffset(out, n, output, p.phaseOffset);
        shapeVector(out, n, output);
    }
    applyAmountAndSmoothing(out, n, output, p.amount);
}

const float* Lfo::advancePhaseRamp(uint64_t numSamples, const LfoParameters& p)
{
    assert(!(syncMode == LfoSyncMode::tempo && perSample) && "Lfo: the synchronised per-sample form has no ramp");
    const int n = static_cast<int>(std::min(numSamples, maxSubBlockSamples));
    if (n > 0)
    {
        const float period = periodMs(p);
        if (randomHold)
            advanceRandomHold(n, period, p.phaseOffset);
        generatePhaseRamp(phaseBuffer.data(), n, period);
    }
    return phaseBuffer.data();
}

float Lfo::periodMs(const LfoParameters& p) const
{
    if (syncMode == LfoSyncMode::tempo)
        return (60.0f / syncTempo) * 1000.0f * syncMultiplier * syncBeats;
    float rate = p.rate != nullptr ? p.rate[0] : 0.0f;
    rate = std::min(rate, highestRate);
    // Rates are limited to highestRate. For example, 200 Hz becomes 80 Hz (12.5 ms), and 0 Hz
    // becomes 0.01 Hz (100000 ms).
    rate = rate > minimumRate ? rate : minimumRate; // a NaN rate also runs at the minimum
    return 1000.0f / rate;
}

// Maps the unit value u to 2u - 1, so 0 gives -1 and 1 gives 1.
float Lfo::nextRandomValue() { return 2.0f * random.nextUnit() - 1.0f; }

void Lfo::advanceRandomHold(int numSamples, float period, const float* phaseOffset)
{
    const float sampleMs = static_cast<float>(1000.0 / sampleRate);
    const float halfPeriod = period / 2.0f;
    const float d = phaseOffset != nullptr ? phaseOffset[0] : 0.0f;
    const float offsetMs = std::fabs(d) * period;
    for (int i = 0; i < numSamples; ++i)
    {
        holdElapsedMs += sampleMs;
        // A value is drawn on every sample, even when it goes unused, so the generator advances
        // once per sample.
        const float r = nextRandomValue();
        const bool halfPeriodPassed = holdElapsedMs >= halfPeriod;
        // Without an offset, both outputs take one new value every half period, and the remainder
        // of the elapsed time is kept.
        if (phaseOffset == nullptr)
        {
            if (halfPeriodPassed)
            {
                heldValue = nextValue = r;
                holdElapsedMs -= halfPeriod;
            }
        }
        else if (d == 0.0f && heldValue != nextValue)
        {
            heldValue = nextValue = r;
        }
        else if (d <= 0.0f)
        {
            // Output 0 follows the other output after the offset.
            if (offsetMs <= holdElapsedMs && heldValue != nextValue)
                heldValue = nextValue;
            if (halfPeriodPassed)
            {
                nextValue = r;
                holdElapsedMs -= halfPeriod;
            }
        }
        else
        {
            // The other output follows output 0 after the offset.
            if (offsetMs <= holdElapsedMs && heldValue != nextValue)
                nextValue = heldValue;
            if (halfPeriodPassed)
            {
                heldValue = r;
                holdElapsedMs -= halfPeriod;
            }
        }
    }
}

void Lfo::generatePhaseRamp(float* out, int numSamples, float period)
{
    const float frequency = period > 0.0f ? 1.0f / (period * 0.001f) : 0.0f;
    // The step is in cycles per sample. For example, a 1000 ms period is 1 Hz, which at 48000 Hz
    // gives a step of about 2.08e-5.
    const auto step = static_cast<float>(static_cast<double>(frequency) / sampleRate);
    ZefrinDSP::FracSlope(out, numSamples, phase, step);
    const float next = step + out[numSamples - 1];
    // The next block starts one step past the last value, wrapped into [0, 1). For example, 1.25
    // becomes 0.25.
    phase = next - std::floor(next);
    if (out != phaseBuffer.data())
        ZefrinDSP::Copy(out, phaseBuffer.data(), numSamples);
}

void Lfo::applyPhaseOffset(float* out, int numSamples, uint64_t output, const float* phaseOffset) const
{
    if (phaseOffset == nullptr)
        return;
    const float d = phaseOffset[0];
    // Non-negative offsets shift the other outputs forwards; output 0 moves only for negative ones.
    const bool shifts = output == 0 ? d < 0.0f : d >= 0.0f;
    if (!shifts)
        return;
    ZefrinDSP::Add(out, phaseOffset, out, numSamples);
    // Adding 1 before taking the fraction keeps negative sums in range. For example, phase 0.2
    // with an offset of -0.5 gives -0.3, then 0.7, then 0.7.
    ZefrinDSP::AddC_I(1.0f, out, numSamples);
    ZefrinDSP::Frac(out, out, numSamples);
}

void Lfo::shapeVector(float* out, int n, uint64_t output)
{
    using namespace ZefrinDSP;
    switch (shape)
    {
        case LfoShape::sine: // -cos: -1 at phase 0, +1 at 0.5
            MulC(out, twoPi, out, n);
            AddC_I(-halfPi, out, n);
            Sin(out, out, n);
            break;
        // The triangle is 4 × min(p, 1 - p) - 1, so p = 0 gives -1, p = 0.25 gives 0 and p = 0.5
        // gives 1.
        case LfoShape::triangle:
            MulC(out, -1.0f, scratch.data(), n);
            AddC_I(1.0f, scratch.data(), n);
            MinEvery(out, scratch.data(), out, n);
            MulC(out, 4.0f, out, n);
            AddC_I(-1.0f, out, n);
            break;
        case LfoShape::risingSaw:
            MulC(out, 2.0f, out, n);
            AddC_I(-1.0f, out, n);
            break;
        case LfoShape::fallingSaw:
            MulC(out, -2.0f, out, n);
            AddC_I(1.0f, out, n);
            break;
        case LfoShape::square: // exactly half a cycle stays 0.5 and comes out as -0.5
            ThresholdBelowValue(out, out, n, 0.5f, -1.0f);
            // Before the sign flip, phases below 0.5 become -1 and phases above 0.5 become 1, so
            // the first half of the cycle comes out as +1.
            ThresholdAboveValue_I(out, n, 0.5f, 1.0f);
            MulC(out, -1.0f, out, n);
            break;
        case LfoShape::random:
            // Output 0 plays heldValue and every other output plays nextValue; both are advanced
            // by advanceRandomHold.
            Set(output == 0 ? heldValue : nextValue, out, n);
            break;
        default:
            break;
    }
}

void Lfo::generateSynchronisedPerSample(float* out, int numSamples, uint64_t output, const LfoParameters& p)
{
    // Beats per sample is tempo / 60 / sampleRate. For example, 120 bpm at 48000 Hz gives about
    // 4.17e-5.
    const double beatsPerSample = 1.0 / (60.0 / static_cast<double>(syncTempo)) / sampleRate;
    float period = syncMultiplier * syncBeats;
    // The random value changes once per wrap of the period, so halving the period gives a new
    // value every half of the configured length.
    if (shape == LfoShape::random)
        period *= 0.5f;
    const float d = p.phaseOffset != nullptr ? p.phaseOffset[0] : 0.0f;
    const double start = syncPosition - syncOffsetBeats;
    const double periodBeats = static_cast<double>(period);
    for (int i = 0; i < numSamples; ++i)
    {
        double t = start + i * beatsPerSample;
        // Output 1 lags by d periods when d ≥ 0, and output 0 lags by |d| periods when d < 0.
        // Outputs 2 and above ignore d.
        if (output == 1 && d >= 0.0f)
            t -= periodBeats * static_cast<double>(d);
        if (output == 0 && d < 0.0f)
            t += periodBeats * static_cast<double>(d);
        if (p.offsetPercent != nullptr)
            t += static_cast<double>(p.offsetPercent[i]) / 100.0 * periodBeats;

        // Positions before the offset would give a negative remainder and values below -1.
        double x = 0.0;
        if (periodBeats > 0.0)
        {
            x = std::fmod(t, periodBeats);
            if (x < 0.0)
                x += periodBeats;
        }
        const double cycle = periodBeats > 0.0 ? x / periodBeats : 0.0;
        float value = 0.0f;
        switch (shape)
        {
            case LfoShape::sine:
                // This form starts at 0 when the cycle is 0 and reaches +1 at 0.25 of the cycle.
                value = static_cast<float>(std::sin(2.0 * std::numbers::pi * cycle));
                break;
            case LfoShape::triangle:
            {
                // The triangle is shifted a quarter cycle, then folded. For example, cycle 0 gives
                // u = 0.25 and a value of 0, cycle 0.25 gives 1, and cycle 0.75 gives u = 0 and a
                // value of -1.
                double u = std::fmod(cycle + 0.25, 1.0);
                if (u > 0.5)
                    u = 1.0 - u;
                value = static_cast<float>(4.0 * u - 1.0);
                break;
            }
            case LfoShape::risingSaw:
                value = static_cast<float>(2.0 * cycle - 1.0);
                break;
            case LfoShape::fallingSaw:
                value = static_cast<float>(1.0 - 2.0 * cycle);
                break;
            case LfoShape::square:
                // The exact midpoint still counts as the first half and gives +1.
                value = x <= periodBeats / 2.0 ? 1.0f : -1.0f;
                break;
            case LfoShape::random:
                value = synchronisedRandomValue(static_cast<float>(x), period, output, d);
                break;
            default:
                value = static_cast<float>(cycle);
                break;
        }
        out[i] = value;
    }
}

float Lfo::synchronisedRandomValue(float position, float period, uint64_t output, float offset)
{
    // Random state exists for outputs 0 and 1 only.
    assert(output < 2 && "Lfo: synchronised random output beyond the second");
    if (output >= 2)
        return 0.0f;
    const bool secondHalf = position >= period / 2.0f;
    if (secondHalf)
    {
        sampleHigh[output] = true;
    }
    else if (sampleHigh[output])
    {
        sampleHigh[output] = false;
        // The leader is output 0 for offsets ≥ 0 and output 1 otherwise. With at least two
        // channels, the other output copies the leader's current value instead of drawing its own.
        const uint64_t leader = offset >= 0.0f ? 0 : 1;
        if (channelCount >= 2 && output != leader)
            sampleValues[output] = sampleValues[leader];
        else
            sampleValues[output] = nextRandomValue();
    }
    return sampleValues[output];
}

void Lfo::applyAmountAndSmoothing(float* out, int n, uint64_t output, const float* amount)
{
    using namespace ZefrinDSP;
    // Without an amount the factor is exactly 1, squared or not: nothing to multiply.
    if (amount != nullptr)
    {
        // Percent becomes a factor, and is squared unless that is turned off. For example, 50%
        // gives 0.5, which squares to 0.25.
        MulC(amount, 0.01f, amountBuffer.data(), n);
        if (squareAmount)
            Sqr_I(amountBuffer.data(), n);
        Mul(out, amountBuffer.data(), out, n);
    }

    if (smoothing)
    {
        BiquadFilterParameters smoothingParameters;
        smoothingParameters.frequency = ParameterInput::constant(100.0f);
        // A resonance of -3 dB gives Q = 10^(-3/20) ≈ 0.708 for the 100 Hz low-pass. The output
        // index is passed as the filter channel.
        smoothingParameters.resonance = ParameterInput::constant(-3.0f);
        smoothingParameters.gain = ParameterInput::constant(0.0f);
        smoothingFilter.process(out, static_cast<uint64_t>(n), output, smoothingParameters);
    }
}
