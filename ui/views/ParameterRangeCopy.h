#pragma once

#include <string>

class Parameter;

// What a view keeps of a kernel parameter: its range and the identifier it binds by.
struct ParameterRangeCopy
{
    float minimum = 0.0f;
    float maximum = 1.0f;
    std::string id;

    // Empty (0..1, no identifier) for a null parameter.
    static ParameterRangeCopy of(const Parameter* parameter);
};
