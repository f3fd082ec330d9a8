#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// One of the firefly display's four wings: an upper wing for indices 0 and 1, a lower wing for
// 2 and 3, mirrored for the left-hand wings 0 and 2, stretched over its bounds and darkened as
// its value (the wing's opening, 0..1) grows. It takes no mouse input.
class FireflyWing : public juce::Component
{
public:
    explicit FireflyWing(int wingIndex);

    void paint(juce::Graphics& g) override;

    // Sets the value and the highlight, repainting only when either changed.
    void show(float newValue, bool newHighlight);

    // The wing's outline in its 1000 x 1000 design box.
    juce::Path designShape() const;
    // The colour the wing is filled with.
    juce::Colour fillColour() const;

    bool isUpperWing() const noexcept { return index < 2; }
    bool isMirrored() const noexcept { return index == 0 || index == 2; }

    const int index;
    float value = 0.0f;
    // Upper wings in green instead of the accent.
    bool highlight = false;
};
