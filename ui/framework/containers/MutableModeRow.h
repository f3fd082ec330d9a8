#pragma once

#include "engine/parameters/RangeConversions.h"

#include <juce_core/juce_core.h>

#include <map>
#include <string>
#include <vector>

// How one row of the mode-switching panel shows its parameter in a mode: the range and unit of
// the shown value, and the row it dims while the parameter is 0.
struct MutableRowRange
{
    float defaultValue = 0.0f;
    float rangeStart = 0.0f;
    float rangeEnd = 1.0f;
    juce::String unitText;
    // Null: linear over rangeStart .. rangeEnd.
    RangeConversion fromNormalised = nullptr;
    RangeConversion toNormalised = nullptr;
    // Negative for none.
    int dimRow = -1;
};

// One row of a mode: its caption in the control editor and its range.
struct MutableModeRow
{
    std::string name;
    MutableRowRange range;
};

// Each mode's rows, in row order, by mode name.
using MutableModeTable = std::map<std::string, std::vector<MutableModeRow>>;
