#pragma once

#include "ui/framework/containers/OnOffGroupContainerBase.h"

#include <string>
#include <vector>

// One toggle per bit of one stepped parameter whose maximum is 2^n - 1.
class BitFlagsGroupContainer : public OnOffGroupContainerBase
{
public:
    // Option i captions the toggle of bit i.
    BitFlagsGroupContainer(ParameterBase* shownParameter, std::string titleText, std::vector<std::string> options);

    void attach(juce::AudioProcessorValueTreeState& state) override;

    // Not owned; set by attach.
    juce::RangedAudioParameter* hostParameter = nullptr;
};
