/*
 * Copies a parameter's range and identifier, or gives the defaults for a null parameter.
 */
#include "ui/views/ParameterRangeCopy.h"

#include "engine/parameters/Parameter.h"

ParameterRangeCopy ParameterRangeCopy::of(const Parameter* parameter)
{
    if (parameter == nullptr)
        return {};
    return {parameter->minimum, parameter->maximum, parameter->id};
}
