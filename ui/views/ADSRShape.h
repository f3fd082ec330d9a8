#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The attack, decay, sustain and release envelope drawn over the envelope container's first
// four slider columns. Clicks pass through to the sliders underneath.
class ADSRShape : public juce::Component
{
public:
    ADSRShape();
    ~ADSRShape() override;

    void paint(juce::Graphics& g) override;

    // The envelope's outline for the current values in a box of the given size.
    juce::Path makeOutline(float width, float height) const;

    // Proportions 0..1 of each slider's travel. Attack and decay each take up to a quarter of
    // the width, sustain a fixed quarter, release the rest.
    float attack = 0.0f;
    float decay = 0.0f;
    float sustain = 0.0f;
    float release = 0.0f;
};
