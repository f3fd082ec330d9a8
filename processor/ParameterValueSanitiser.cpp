/*
 * Applies the rules stated in the header through a chain of helpers. sanitise passes each child
 * whose id names a host parameter to sanitiseEntry. sanitiseEntry reads the value through numberIn
 * and parseNumber, then either writes the parameter's default or clamps the number. Text counts as
 * a number only when all of it, once trimmed, parses.
 */
#include "ParameterValueSanitiser.h"

#include <cmath>
#include <optional>

namespace ParameterValueSanitiser
{
namespace
{
const juce::Identifier idProperty{"id"};
const juce::Identifier valueProperty{"value"};

// The whole text must be a number: "0.5abc" or "abc" are not.
std::optional<double> parseNumber(const juce::String& text)
{
    const auto trimmed = text.trim();
    if (trimmed.isEmpty())
        return std::nullopt;
    auto position = trimmed.getCharPointer();
    const double number = juce::CharacterFunctions::readDoubleValue(position);
    // readDoubleValue moves position past the characters it used, so any character left over means
    // the text held more than a number.
    if (!position.isEmpty())
        return std::nullopt;
    return number;
}

std::optional<double> numberIn(const juce::var& value)
{
    if (value.isString())
        return parseNumber(value.toString());
    // A bool counts as 0 or 1; arrays, objects and void values give no number and so take the
    // default.
    if (value.isDouble() || value.isInt() || value.isInt64() || value.isBool())
        return static_cast<double>(value);
    return std::nullopt;
}

void sanitiseEntry(juce::ValueTree& entry, const juce::RangedAudioParameter& parameter)
{
    // An entry that has no value at all is left exactly as it is.
    if (!entry.hasProperty(valueProperty))
        return;

    const auto number = numberIn(entry.getProperty(valueProperty));
    if (!number || std::isnan(*number))
    {
        // What the framework gives a parameter whose value is missing, written out so the next
        // saved state is complete.
        entry.setProperty(valueProperty, parameter.convertFrom0to1(parameter.getDefaultValue()), nullptr);
        return;
    }

    const auto& range = parameter.getNormalisableRange();
    const double clamped = juce::jlimit(static_cast<double>(range.start), static_cast<double>(range.end), *number);
    // Writing only when the value changes keeps an in-range value in its original form: the text
    // "0.5" stays text, while "3" against a 0 to 1 range becomes the number 1.
    if (clamped != *number)
        entry.setProperty(valueProperty, clamped, nullptr);
}
} // namespace

void sanitise(juce::ValueTree& state, const juce::AudioProcessorValueTreeState& parameters)
{
    // Children whose id names no host parameter are skipped untouched.
    for (auto entry : state)
        if (const auto* parameter = parameters.getParameter(entry.getProperty(idProperty).toString()))
            sanitiseEntry(entry, *parameter);
}
} // namespace ParameterValueSanitiser
