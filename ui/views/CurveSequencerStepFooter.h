#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The strip under a curve-sequencer step: an icon of the step's curve type on the step colour.
class CurveSequencerStepFooter : public juce::Component
{
public:
    ~CurveSequencerStepFooter() override;

    void paint(juce::Graphics& g) override;
    void resized() override {}

    // The icon of a curve type in a footer of the given size; empty for a type that is none of
    // the five.
    static juce::Path makeIcon(int curveType, float width, float height);

    int type = 0;
    juce::Colour colour{0xff00b8f8};
    bool dimmed = false;
};
