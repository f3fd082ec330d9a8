/*
 * Maps a pad position to a parameter value and back, through the bound host parameter's own
 * normalisation when there is one and linearly over the design's range before.
 */
#include "ui/framework/pads/XYAxis.h"

#include "engine/parameters/Parameter.h"

#include <algorithm>

XYAxis::XYAxis(const Parameter& parameter)
    : minimum(parameter.minimum), maximum(parameter.maximum), id(parameter.id)
{
}

float XYAxis::valueAt(float position) const
{
    position = std::clamp(position, 0.0f, 1.0f);
    if (hostParameter != nullptr)
        return hostParameter->convertFrom0to1(position);
    // Linear: position 0.25 over 0 to 200 gives 50.
    return minimum + position * (maximum - minimum);
}

float XYAxis::positionOf(float value) const
{
    if (hostParameter != nullptr)
        return hostParameter->convertTo0to1(value);
    return (value - minimum) / (maximum - minimum);
}
