#pragma once

#include "engine/EngineLimits.h"

#include <atomic>
#include <cstdint>
#include <memory>

// Per-sample values of one ramped parameter. A new target glides from the value reached so
// far, so ramps chain without jumps.
//
// setTarget may run on any thread (host automation on the audio thread, editor gestures and
// preset loads on the message thread). It only posts the request into one lock-free slot;
// render applies the latest request on the audio thread before it writes the buffer. Requests
// posted between two renders are merged: the latest target and ramp length win.
class ParameterRamp
{
public:
    static constexpr uint64_t capacity = maxSubBlockSamples;
    // Longer requests are shortened to this (several hours at any sample rate).
    static constexpr uint64_t longestRamp = (uint64_t{1} << 30) - 1;
    // Set in a posted request while it waits.
    static constexpr uint64_t requestPendingBit = uint64_t{1} << 63;

    ParameterRamp();

    // Any thread; never blocks or allocates.
    void setTarget(float value, uint64_t rampSamples, bool toInteger) noexcept;

    // Audio thread: writes numSamples values (at most capacity) into the buffer. Returns true
    // when the buffer was rewritten, false when it already held the target for this length.
    // Inline for the common case of a parameter standing still, met every sub-block by most.
    bool render(uint64_t numSamples) noexcept
    {
        if (remainingSamples == 0 && bufferHoldsTarget && numSamples == filledSamples
            && (pendingRequest.load(std::memory_order_relaxed) & requestPendingBit) == 0)
            return false;
        return renderChanges(numSamples);
    }

    // Ends any ramp at once at the last requested value. Only while nothing renders (the
    // kernel's constructor, after it has pushed the defaults).
    void standAtTarget() noexcept;

    float* data() noexcept { return buffer.get(); }
    const float* data() const noexcept { return buffer.get(); }

    // Audio-thread state, for inspection.
    float rawTarget() const noexcept { return rawTargetValue; }
    float target() const noexcept { return targetValue; }
    float step() const noexcept { return stepPerSample; }
    uint64_t remaining() const noexcept { return remainingSamples; }
    bool holdsTarget() const noexcept { return bufferHoldsTarget; }
    uint64_t filledLength() const noexcept { return filledSamples; }

private:
    bool renderChanges(uint64_t numSamples) noexcept;
    void applyPendingRequest() noexcept;
    void retarget(float value, uint64_t rampSamples, bool toInteger) noexcept;

    // Request layout: bits 0-31 the value's float bits, 32-61 ramp samples, 62 round to
    // integer, 63 set while a request waits.
    std::atomic<uint64_t> pendingRequest{0};
    static_assert(std::atomic<uint64_t>::is_always_lock_free);

    float rawTargetValue = 0.0f;
    float targetValue = 0.0f;
    float stepPerSample = 0.0f; // decrease per sample; negative while rising
    uint64_t remainingSamples = 0;
    bool bufferHoldsTarget = false;
    uint64_t filledSamples = 0;
    std::unique_ptr<float[]> buffer;
};
