#pragma once

#include "processor/EffectProcessor.h"

// The chorus as hosts see it: the effect processor over the chorus engine, with the factory
// presets built into the plug-in.
class ChorusProcessor : public EffectProcessor
{
public:
    ChorusProcessor();
    ~ChorusProcessor() override;

    juce::AudioProcessorEditor* createEditor() override;

private:
    static BusesProperties stereoBuses();
};
