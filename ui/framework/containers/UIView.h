#pragma once

#include "ui/lookandfeel/UIColours.h"

#include <juce_gui_basics/juce_gui_basics.h>

// Base of the drawing views that containers embed; the container copies its accent colour and
// dimmed flag into it when they change.
class UIView : public juce::Component
{
public:
    bool dimmed = false;
    juce::Colour accentColour = UIColours::accent;
};
