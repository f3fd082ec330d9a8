#pragma once

#include "ui/framework/pads/XYControlView.h"

// The performance pad: crosshair and handle always shown, resting in the middle, holding its
// position unless its container's hold switch is off.
class XYMidiView : public XYControlView
{
public:
    XYMidiView()
    {
        drawOnlyWhileDragging = false;
        backgroundTint = false;
        hold = true;
        restX = 0.5f;
        restY = 0.5f;
    }
};
