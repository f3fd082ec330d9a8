#pragma once

#include "ui/framework/containers/TableViewContainer.h"

#include <string>

// A wavetable drawn as its current frame (2D) or a stack of frames (3D), with the table
// position and a second parameter on sliders.
class WavetableViewContainer : public TableViewContainer
{
public:
    WavetableViewContainer(Parameter* mainShown, Parameter* secondShown, std::string titleText);
};
