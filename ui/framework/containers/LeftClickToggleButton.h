#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A toggle that only the left button operates. The right button opens the control editor of the
// surrounding container; it must not also change the value.
class LeftClickToggleButton : public juce::ToggleButton
{
public:
    using juce::ToggleButton::ToggleButton;

    void mouseDown(const juce::MouseEvent& event) override
    {
        if (!event.mods.isRightButtonDown())
            juce::ToggleButton::mouseDown(event);
    }
    void mouseDrag(const juce::MouseEvent& event) override
    {
        if (!event.mods.isRightButtonDown())
            juce::ToggleButton::mouseDrag(event);
    }
    void mouseUp(const juce::MouseEvent& event) override
    {
        if (!event.mods.isRightButtonDown())
            juce::ToggleButton::mouseUp(event);
    }
};
