#pragma once

#include "OnOffContainer.h"

#include <string>
#include <vector>

// One bit of a stepped parameter, as one toggle of a bit-flags group.
class BitFlagsContainer : public OnOffContainer
{
public:
    BitFlagsContainer(ParameterBase* shownParameter, std::string titleText, std::vector<std::string> options,
                      int mask);

    void toggle() override;
    void parameterChanged(const juce::String& parameterID, float newValue) override;

    const int bitMask;
};
