#pragma once

#include "engine/parameters/Parameter.h"
#include "engine/parameters/ParameterList.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

// The host parameters made from a parameter list: one per entry of orderedParameters, in that
// order, identified by the entry's identifier. The ranges and texts refer to their Parameter,
// which must outlive the host parameter.
namespace HostParameterLayout
{
// A whole-number parameter that hosts see as stepped: the framework's int parameter counts its
// steps but calls itself continuous, and a VST3 host then sees no steps at all.
class DiscreteIntParameter : public juce::AudioParameterInt
{
public:
    using juce::AudioParameterInt::AudioParameterInt;

    bool isDiscrete() const override { return true; }
};

juce::AudioProcessorValueTreeState::ParameterLayout make(const ParameterList& list);

// Integer unit: a discrete int parameter; off/on unit: a bool parameter; anything else: a float.
std::unique_ptr<juce::RangedAudioParameter> makeHostParameter(const Parameter& parameter);

// With both range conversions: positions are kept to multiples of 0.001 on both sides of the
// conversion; otherwise a linear range.
juce::NormalisableRange<float> makeRange(const Parameter& parameter);

// The nearest multiple of 0.001, halves away from zero.
float quantisePosition(float position);
} // namespace HostParameterLayout
