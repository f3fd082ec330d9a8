#pragma once

#include "ui/framework/containers/LeftClickToggleButton.h"

#include <juce_gui_basics/juce_gui_basics.h>

// A triangular arrow with a soft shadow that sinks a pixel while pressed; only the left button
// clicks it.
class CustomArrowButton : public LeftClickOnly<juce::ArrowButton>
{
public:
    // Direction as a fraction of a full turn: 0 points right, 0.5 left.
    CustomArrowButton(const juce::String& name, float direction, juce::Colour arrowColour);

    void paintButton(juce::Graphics& g, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

    // In the unit square.
    juce::Path arrow;
    juce::Colour colour;
};
