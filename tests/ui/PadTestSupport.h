#pragma once

#include "BoundControls.h"
#include "engine/parameters/Parameter.h"
#include "ui/framework/pads/XYControlContainer.h"

#include <memory>
#include <vector>

namespace ui_test
{
// Pads bound to a real chorus processor in a real window.
class PadTest : public BoundControlsTest
{
protected:
    template <typename Container>
    Container& placePad(int xIndex, int yIndex, juce::Rectangle<int> bounds = {10, 10, 300, 260})
    {
        return place(std::make_unique<Container>(entryAt(*processor, xIndex),
                                                 dynamic_cast<Parameter*>(entryAt(*processor, yIndex)), "Pad"),
                     bounds);
    }

    // The pad at an exact size, so that its middle is a whole pixel.
    static void setPadSize(XYControlView& pad, int width, int height)
    {
        pad.setBounds(pad.getX(), pad.getY(), width, height);
    }

    // A point of the pad by fractions of its size, from its top-left corner.
    static juce::Point<int> at(const XYControlView& pad, float fromLeft, float fromTop)
    {
        return {static_cast<int>(fromLeft * static_cast<float>(pad.getWidth())),
                static_cast<int>(fromTop * static_cast<float>(pad.getHeight()))};
    }

    // Host parameter value for a position on its own range.
    float valueAtPosition(int index, float position) { return hostParameterAt(*processor, index).convertFrom0to1(position); }
};
} // namespace ui_test
