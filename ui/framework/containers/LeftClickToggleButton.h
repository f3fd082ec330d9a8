#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A button that only the left button operates. The right button opens the control editor of the
// surrounding container; it must not also change the value.
template <typename Button>
class LeftClickOnly : public Button
{
public:
    using Button::Button;

    void mouseDown(const juce::MouseEvent& event) override
    {
        if (!event.mods.isRightButtonDown())
            Button::mouseDown(event);
    }
    void mouseDrag(const juce::MouseEvent& event) override
    {
        if (!event.mods.isRightButtonDown())
            Button::mouseDrag(event);
    }
    void mouseUp(const juce::MouseEvent& event) override
    {
        if (!event.mods.isRightButtonDown())
            Button::mouseUp(event);
    }
};

using LeftClickToggleButton = LeftClickOnly<juce::ToggleButton>;
