#pragma once

#include <juce_core/juce_core.h>
#include <juce_data_structures/juce_data_structures.h>

#include <map>

// What reading a preset document gives.
struct PresetData
{
    // The parameter tree to apply: type "Parameters", one child per parameter with "id" and
    // "value".
    juce::ValueTree state;
    // Values of the parser's extra text keys, by key.
    std::map<juce::String, juce::String> textValues;
};
