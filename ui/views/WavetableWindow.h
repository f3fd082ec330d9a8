#pragma once

#include "ui/views/TableCurvesWindow.h"

// The wavetable's view: starts in 3D and stacks up to six frames; no grid.
class WavetableWindow : public TableCurvesWindow
{
public:
    WavetableWindow() : TableCurvesWindow({6, true, false, false}) {}
};
