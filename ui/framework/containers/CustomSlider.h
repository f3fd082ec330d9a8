#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The slider of the slider and knob containers. A press of the right mouse button belongs to
// the container, which opens the control editor with it.
class CustomSlider : public juce::Slider
{
public:
    using juce::Slider::Slider;

    void mouseDown(const juce::MouseEvent& event) override;
};
