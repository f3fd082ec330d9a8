#pragma once

#include "engine/parameters/RangeConversions.h"

#include <memory>
#include <string>
#include <vector>

class Parameter;

// A reference from one parameter to another by identifier; the kernel resolves it when it
// binds its list, the preset parser writes its text.
struct ParameterLink
{
    std::string id;
    Parameter* parameter = nullptr;
    std::string text;
};

using ParameterLinks = std::vector<ParameterLink>;

// Produces a display text instead of the unit rules: (rounded position, value, maximum length).
using ParameterTextFunction = std::string (*)(int position, float value, int maximumLength);

// Everything a Parameter takes from its range, copied into each parameter built from it.
struct ParameterRangeTemplate
{
    float minimum = 0.0f;
    float maximum = 1.0f;
    int unit = 0;
    int flags = 0;
    float scale = 1.0f;
    std::vector<float> values;
    std::vector<std::string> choiceNames;
    std::shared_ptr<ParameterLinks> links;
    RangeConversion normalisedToValue = nullptr;
    RangeConversion valueToNormalised = nullptr;
    ParameterTextFunction textFunction = nullptr;
};
