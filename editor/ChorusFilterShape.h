#pragma once

#include "ui/framework/containers/ParameterWatch.h"

class FilterView;
class PluginProcessor;

// The input-filter pad draws the shape "InputFilterType" selects: a low shelf for 0, a high
// pass otherwise.
class ChorusFilterShape
{
public:
    ChorusFilterShape(PluginProcessor& chorusProcessor, FilterView& shownFilter);

    static int shapeFor(float filterType);

private:
    FilterView& filter;
    // Last: listens only while everything above exists.
    ParameterWatch watch;
};
