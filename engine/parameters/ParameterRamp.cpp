/*
 * Moves a parameter toward its target value in per-sample buffers. setTarget packs the value, the
 * ramp length and a rounding flag into one atomic word, which any later setTarget overwrites. The
 * audio thread takes that word at the start of each rendering or of standAtTarget, and retarget
 * starts a linear ramp from the value reached so far. renderChanges then writes either the slope
 * or, once the ramp is over, the constant target.
 */
#include "engine/parameters/ParameterRamp.h"

#include "engine/vector/VectorOps.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace
{
constexpr uint64_t requestRoundsBit = uint64_t{1} << 62;
constexpr int requestRampShift = 32;

uint64_t packRequest(float value, uint64_t rampSamples, bool toInteger)
{
    const uint64_t ramp = std::min(rampSamples, ParameterRamp::longestRamp);
    // The low 32 bits hold the float's bit pattern, the ramp length sits from bit 32, and bit 62
    // asks for rounding. The pending bit keeps a request distinct from the zero that exchange
    // leaves behind.
    return ParameterRamp::requestPendingBit | (toInteger ? requestRoundsBit : 0) | (ramp << requestRampShift)
           | std::bit_cast<uint32_t>(value);
}
} // namespace

// Every rendering writes the buffer before anyone reads it.
ParameterRamp::ParameterRamp() : buffer(std::make_unique_for_overwrite<float[]>(capacity)) {}

void ParameterRamp::setTarget(float value, uint64_t rampSamples, bool toInteger) noexcept
{
    pendingRequest.store(packRequest(value, rampSamples, toInteger), std::memory_order_release);
}

void ParameterRamp::applyPendingRequest() noexcept
{
    // Most blocks find no request: a plain load costs far less than the exchange.
    if ((pendingRequest.load(std::memory_order_relaxed) & requestPendingBit) == 0)
        return;
    // The exchange clears the word, so each request is applied once.
    const uint64_t request = pendingRequest.exchange(0, std::memory_order_acquire);
    if ((request & requestPendingBit) == 0)
        return;
    const float value = std::bit_cast<float>(static_cast<uint32_t>(request));
    const uint64_t rampSamples = (request >> requestRampShift) & longestRamp;
    retarget(value, rampSamples, (request & requestRoundsBit) != 0);
}

void ParameterRamp::retarget(float value, uint64_t rampSamples, bool toInteger) noexcept
{
    rawTargetValue = value;
    if (toInteger)
        value = std::round(value);
    if (rampSamples > 0)
    {
        // From the value reached so far to the new target.
        const float position = static_cast<float>(remainingSamples) * stepPerSample + targetValue;
        // Going from 0 to a target of 1 over 4 samples gives a step of -0.25. A 4-sample rendering
        // then writes 0, .25, .5 and .75, and the next block holds 1.
        stepPerSample = (position - value) / static_cast<float>(rampSamples);
    }
    else
    {
        rawTargetValue = value;
        bufferHoldsTarget = false;
        stepPerSample = 0.0f;
    }
    targetValue = value;
    remainingSamples = rampSamples;
}

bool ParameterRamp::renderChanges(uint64_t numSamples) noexcept
{
    applyPendingRequest();
    // Longer sub-blocks never come; the clamp only keeps a faulty caller inside the buffer.
    const uint64_t n = std::min(numSamples, capacity);
    const int length = static_cast<int>(n);
    float* values = buffer.get();

    if (remainingSamples > 0)
    {
        const float current = static_cast<float>(remainingSamples) * stepPerSample + targetValue;
        ZefrinDSP::VectorSlope(values, length, current, -stepPerSample);
        // The slope overshoots the target after the ramp's last sample.
        ZefrinDSP::ThresholdBelow(values, values, length, std::min(current, targetValue));
        ZefrinDSP::ThresholdAbove_I(values, length, std::max(current, targetValue));
        remainingSamples = n >= remainingSamples ? 0 : remainingSamples - n;
        bufferHoldsTarget = false;
        return true;
    }
    // A fill made for a different length is redone, because a shorter earlier fill does not cover
    // the later samples.
    if (!bufferHoldsTarget || n != filledSamples)
    {
        ZefrinDSP::Set(targetValue, values, length);
        bufferHoldsTarget = true;
        filledSamples = n;
        return true;
    }
    return false;
}

void ParameterRamp::standAtTarget() noexcept
{
    applyPendingRequest();
    targetValue = rawTargetValue;
    stepPerSample = 0.0f;
    remainingSamples = 0;
    bufferHoldsTarget = false;
}
