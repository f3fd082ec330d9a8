/*
 * Keeps one parameter's value: a stepped parameter stores into an atomic float, a ramped one posts
 * to its own ParameterRamp.
 */
#include "engine/parameters/ParameterValueHolder.h"

ParameterValueHolder::ParameterValueHolder(bool stepped, bool roundsToInteger)
    : rampStorage(stepped ? nullptr : std::make_unique<ParameterRamp>()), rounds(roundsToInteger)
{
}

void ParameterValueHolder::setValue(float value, uint64_t rampSamples) noexcept
{
    // For a stepped parameter rampSamples is ignored and the value applies at once.
    if (rampStorage)
        rampStorage->setTarget(value, rampSamples, rounds);
    else
        setFixedValue(value);
}
