#pragma once

#include "ui/lookandfeel/UIColours.h"

#include <juce_gui_basics/juce_gui_basics.h>

class Parameter;

// Base of the containers' look-and-feels: the framework's style plus the state a container
// passes down from its section colour and activation rules.
class CommonLookAndFeel : public juce::LookAndFeel_V4
{
public:
    juce::Colour accentColour = UIColours::accent;
    // The parameter whose display text a slider shows; not owned.
    Parameter* parameter = nullptr;
    // Inactive: fills and strokes draw with the dimmed alpha; the control stays operable.
    bool dimmed = false;
};
