#pragma once

#include "ui/views/TableCurvesWindow.h"

// The table waveshaper's view: starts in 2D over a grid, stacks up to five curves in 3D and
// honours its source's redraw flag.
class TableWaveshaperWindow : public TableCurvesWindow
{
public:
    TableWaveshaperWindow() : TableCurvesWindow({5, false, true, true}) {}
};
