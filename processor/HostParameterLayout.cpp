/*
 * Builds host parameters from the engine's parameter list. Each Parameter's unit picks an int,
 * bool or float host parameter, and every ID carries the same version hint. The text callbacks
 * capture the Parameter by reference. A range that has both conversion functions rounds positions
 * to thousandths before and after converting; any other range is linear.
 */
#include "HostParameterLayout.h"

#include "engine/parameters/ParameterUnits.h"

#include <cmath>

namespace HostParameterLayout
{
namespace
{
constexpr int parameterVersionHint = 1;

juce::ParameterID parameterIdOf(const Parameter& parameter)
{
    return {juce::String(parameter.id), parameterVersionHint};
}

juce::String textOf(const Parameter& parameter, float value, int maximumLength)
{
    return juce::String(parameter.valueToText(value, maximumLength));
}

std::unique_ptr<juce::RangedAudioParameter> makeIntParameter(const Parameter& parameter)
{
    // When a text function is present it wins over valueToText, and it gets the value both as an
    // int and as a float.
    auto attributes = juce::AudioParameterIntAttributes().withStringFromValueFunction(
        [&parameter](int value, int maximumLength) {
            if (parameter.textFunction != nullptr)
                return juce::String(parameter.textFunction(value, static_cast<float>(value), maximumLength));
            return textOf(parameter, static_cast<float>(value), maximumLength);
        });
    return std::make_unique<DiscreteIntParameter>(
        parameterIdOf(parameter), juce::String(parameter.id), static_cast<int>(parameter.minimum),
        static_cast<int>(parameter.maximum), static_cast<int>(parameter.defaultValue), attributes);
}

std::unique_ptr<juce::RangedAudioParameter> makeBoolParameter(const Parameter& parameter)
{
    // Any nonzero default means on; no text function is given, so the framework's own on/off text
    // is used.
    return std::make_unique<juce::AudioParameterBool>(parameterIdOf(parameter), juce::String(parameter.id),
                                                      parameter.defaultValue != 0.0f);
}

std::unique_ptr<juce::RangedAudioParameter> makeFloatParameter(const Parameter& parameter)
{
    auto attributes = juce::AudioParameterFloatAttributes().withStringFromValueFunction(
        [&parameter](float value, int maximumLength) { return textOf(parameter, value, maximumLength); });
    return std::make_unique<juce::AudioParameterFloat>(parameterIdOf(parameter), juce::String(parameter.id),
                                                       makeRange(parameter), parameter.defaultValue, attributes);
}
} // namespace

float quantisePosition(float position)
{
    // Rounds in double precision: 0.4567 gives 456.7, which rounds to 457, so the result is 0.457.
    return static_cast<float>(std::round(static_cast<double>(position) * 1000.0) / 1000.0);
}

juce::NormalisableRange<float> makeRange(const Parameter& parameter)
{
    // These are copied into the lambdas below, so the conversions read no field of the Parameter
    // after this call.
    const auto toValue = parameter.normalisedToValue;
    const auto toPosition = parameter.valueToNormalised;

    if (toValue != nullptr && toPosition != nullptr)
    {
        return {parameter.minimum, parameter.maximum,
                [toValue](float start, float end, float position) {
                    // Quantising the position before the conversion makes nearby positions give
                    // the same value; the conversion works in place on an array of one float.
                    float value = quantisePosition(position);
                    toValue(start, end, &value, 1);
                    return value;
                },
                [toPosition](float start, float end, float value) {
                    toPosition(start, end, &value, 1);
                    // Quantising afterwards too keeps positions on the 0.001 grid in both
                    // directions, so a value converted to a position and back lands on that grid.
                    return quantisePosition(value);
                },
                parameter.snapToLegalValue};
    }

    // Linear ranges only clamp: no parameter range template carries a snapping function.
    return {parameter.minimum, parameter.maximum, 0.0f, 1.0f, false};
}

std::unique_ptr<juce::RangedAudioParameter> makeHostParameter(const Parameter& parameter)
{
    switch (parameter.unit)
    {
    case ParameterUnit::integer:
        return makeIntParameter(parameter);
    case ParameterUnit::offOn:
        return makeBoolParameter(parameter);
    // Every unit other than integer and off/on ends here.
    default:
        return makeFloatParameter(parameter);
    }
}

juce::AudioProcessorValueTreeState::ParameterLayout make(const ParameterList& list)
{
    juce::AudioProcessorValueTreeState::ParameterLayout layout;
    // Hosts address parameters by position, so the list's order is the host's order.
    for (const Parameter* parameter : list.orderedParameters())
        layout.add(makeHostParameter(*parameter));
    return layout;
}
} // namespace HostParameterLayout
