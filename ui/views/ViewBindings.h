#pragma once

#include "engine/parameters/ParameterBase.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <cmath>

// How the drawing views reach the host parameters they show and write: by their engine entry's
// identifier, with values in their own units.
namespace ViewBindings
{
// Null for a null entry and for an identifier that names no host parameter.
inline juce::RangedAudioParameter* findHostParameter(juce::AudioProcessorValueTreeState& state,
                                                     const ParameterBase* entry)
{
    return entry != nullptr ? state.getParameter(juce::String::fromUTF8(entry->id.c_str())) : nullptr;
}

// In the parameter's own units; the fallback without a parameter.
inline float hostValue(const juce::RangedAudioParameter* parameter, float fallback = 0.0f)
{
    return parameter != nullptr ? parameter->convertFrom0to1(parameter->getValue()) : fallback;
}

// Whether a newly read value should be drawn instead of the cached one; NaN equals NaN here, so
// that a stuck NaN does not repaint on every tick.
inline bool differs(float fresh, float cached) noexcept
{
    return fresh != cached && !(std::isnan(fresh) && std::isnan(cached));
}
} // namespace ViewBindings
