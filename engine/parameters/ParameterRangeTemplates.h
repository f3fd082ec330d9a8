#pragma once

#include "engine/parameters/ParameterRangeTemplate.h"

#include <array>

inline constexpr int parameterRangeTemplateCount = 29;

using ParameterRangeTemplates = std::array<ParameterRangeTemplate, parameterRangeTemplateCount>;

// The shared ranges from which product lists build their parameters, by template number.
ParameterRangeTemplates makeParameterRangeTemplates();
