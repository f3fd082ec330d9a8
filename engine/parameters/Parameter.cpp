/*
 * Turns a parameter's values into display text and copies its description out of a range template.
 * valueToText tries, in turn, the choice names, the template's text function, the list of values,
 * and finally a format chosen by unit code. Each numeric path ends in formatNumber, which prints
 * with the classic locale and applies the inside -1..1 two-decimal rule to every caller.
 */
#include "engine/parameters/Parameter.h"

#include "engine/parameters/ParameterRounding.h"
#include "engine/parameters/ParameterUnits.h"

#include <cmath>
#include <iomanip>
#include <locale>
#include <sstream>
#include <stdexcept>

namespace
{
const char* const degreeSign = "\xC2\xB0";

std::size_t listPosition(float value, std::size_t listSize)
{
    const float rounded = std::round(value);
    // Written as a negated range test so that NaN, which fails both comparisons, also throws. A
    // value of 2.6 rounds to position 3, which throws for a list of three.
    if (!(rounded >= 0.0f && rounded < static_cast<float>(listSize)))
        throw std::out_of_range("value outside the parameter's list");
    return static_cast<std::size_t>(rounded);
}

int decimalsWithoutTrailingZeros(const std::string& text)
{
    const auto point = text.find('.');
    if (point == std::string::npos)
        return 0;
    // For "2.500000" the last non-zero digit is one place after the point, giving 1. For
    // "3.000000" the last non-zero character is the point itself, giving 0.
    const auto lastSignificant = text.find_last_not_of('0');
    return lastSignificant > point ? static_cast<int>(lastSignificant - point) : 0;
}
} // namespace

// The holder is told whether the parameter is stepped, and whether it is integer-valued without a
// list.
Parameter::Parameter(int entryIndex, std::string identifier, const ParameterRangeTemplate& range,
                     float defaultParameterValue)
    : ParameterBase(entryIndex, std::move(identifier), 0), minimum(range.minimum), maximum(range.maximum),
      defaultValue(defaultParameterValue), unit(range.unit), flags(range.flags), scale(range.scale),
      values(range.values), choiceNames(range.choiceNames), links(range.links),
      normalisedToValue(range.normalisedToValue), valueToNormalised(range.valueToNormalised),
      textFunction(range.textFunction),
      valueHolder((range.flags & ParameterFlag::stepped) != 0,
                  range.unit == ParameterUnit::integer && range.values.empty())
{
}

float Parameter::valueForParameterChanged(float received, float) const noexcept
{
    return received;
}

bool Parameter::isStepped() const noexcept
{
    return (flags & ParameterFlag::stepped) != 0;
}

std::string Parameter::valueToText(float value, int maximumLength) const
{
    if (!choiceNames.empty())
        return choiceNames[listPosition(value, choiceNames.size())];
    if (textFunction != nullptr)
        return textFunction(roundToInt(value), value, maximumLength);
    if (!values.empty())
        return listValueText(values[listPosition(value, values.size())]);
    return unitText(value);
}

std::string Parameter::listValueText(float value) const
{
    // As many decimals as the list element needs, at most six.
    return formatNumber(value, decimalsWithoutTrailingZeros(formatNumber(value, 6)));
}

std::string Parameter::unitText(float value) const
{
    using namespace ParameterUnit;
    switch (unit)
    {
    case integer:
        return formatNumber(value, 0);
    case offOn:
        return std::round(value) == 1.0f ? "On" : "Off";
    case percent:
        return formatNumber(value, 0) + "%";
    case seconds:
        return formatNumber(value, 1) + "s";
    case milliseconds:
        if (value < 1000.0f)
            return formatNumber(value, 0) + "ms";
        return formatNumber(value / 1000.0f, 1) + "s";
    case degrees:
        return formatNumber(value, 0) + degreeSign;
    case rate:
    {
        if ((flags & ParameterFlag::rateInHertz) != 0)
            return formatNumber(value, 2) + "Hz";
        // The value is a rate in hertz shown as a period: 4 gives 250ms, and 0.5 gives a 2000 ms
        // period shown as 2.0s.
        const double periodMs = 1000.0 / static_cast<double>(value);
        if (periodMs < 1000.0)
            return formatNumber(static_cast<float>(periodMs), 0) + "ms";
        return formatNumber(static_cast<float>(periodMs / 1000.0), 1) + "s";
    }
    case hertz:
        // 9.5 shows as 9.5Hz and 440 as 440Hz.
        return formatNumber(value, value >= 10.0f || value <= -10.0f ? 0 : 1) + "Hz";
    case decibels:
        return formatNumber(value, 0) + "dB";
    default:
        return formatNumber(value, 1);
    }
}

std::string Parameter::formatNumber(float value, int decimals) const
{
    const bool insideUnitRange = std::fabs(maximum) < 1.0f && std::fabs(minimum) < 1.0f;
    // This overrides the decimals every caller passes, unit texts included: a percent parameter
    // inside -1..1 shows 0.5 as .50%.
    if (insideUnitRange)
        decimals = 2;

    std::ostringstream stream;
    // Display texts and preset files must not follow the host's locale (no decimal commas).
    stream.imbue(std::locale::classic());
    stream << std::fixed << std::setprecision(decimals) << value;
    std::string text = stream.str();

    if (insideUnitRange)
    {
        const std::size_t firstDigit = text.starts_with('-') ? 1 : 0;
        if (firstDigit < text.size() && text[firstDigit] == '0')
            text.erase(firstDigit, 1);
    }
    return text;
}
