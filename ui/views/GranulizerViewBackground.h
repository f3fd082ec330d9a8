#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The grain display's floor: lines converging towards a horizon at 9/14 of the height, crossed
// by depth lines, in a dark shade of the accent. It takes no mouse input.
class GranulizerViewBackground : public juce::Component
{
public:
    GranulizerViewBackground();

    void paint(juce::Graphics& g) override;
    void resized() override;

    // The floor for the current size.
    juce::Path buildFloor() const;

    // Built on the first paint after a resize.
    juce::Path floorLines;
};
