#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// Makes a parameter tree from a host state or a preset safe to apply: every value of a host
// parameter that is not a number (text, NaN) becomes the parameter's default, as if it were
// missing, and every number outside the parameter's range (infinities included) is clamped into
// it. Valid values are left exactly as they are.
namespace ParameterValueSanitiser
{
void sanitise(juce::ValueTree& state, const juce::AudioProcessorValueTreeState& parameters);
} // namespace ParameterValueSanitiser
