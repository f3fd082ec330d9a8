#pragma once

#include "engine/parameters/ParameterRamp.h"

#include <atomic>
#include <cstdint>
#include <memory>

// Where the engine keeps a parameter's value: a ramp for a ramped parameter, a single value
// for a stepped one.
class ParameterValueHolder
{
public:
    ParameterValueHolder(bool stepped, bool roundsToInteger);

    // Null for a stepped parameter.
    ParameterRamp* ramp() noexcept { return rampStorage.get(); }
    const ParameterRamp* ramp() const noexcept { return rampStorage.get(); }

    // True for an integer parameter without a value list: its ramp targets are rounded.
    bool roundsToInteger() const noexcept { return rounds; }

    float fixedValue() const noexcept { return fixed.load(std::memory_order_acquire); }
    void setFixedValue(float value) noexcept { fixed.store(value, std::memory_order_release); }

    // Any thread: the ramp's new target, or the fixed value when there is no ramp.
    void setValue(float value, uint64_t rampSamples) noexcept;

private:
    std::unique_ptr<ParameterRamp> rampStorage;
    std::atomic<float> fixed{0.0f};
    bool rounds;
};
