#pragma once

#include "engine/parameters/ParameterBase.h"
#include "engine/parameters/ParameterRangeTemplate.h"
#include "engine/parameters/ParameterValueHolder.h"

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// A host parameter as the engine describes it: range, unit, flags and display rules, with the
// holder that keeps its value for the engine.
class Parameter : public ParameterBase
{
public:
    Parameter(int index, std::string id, const ParameterRangeTemplate& range, float defaultValue);

    // The text hosts and controls show for a value. Throws std::out_of_range when a list
    // parameter's rounded position lies outside its list.
    virtual std::string valueToText(float value, int maximumLength) const;

    // Fixed notation with the given decimals; parameters whose whole range lies inside -1..1
    // always show two decimals without the leading zero (".50", "-.25").
    std::string formatNumber(float value, int decimals) const;

    // What DSPKernel::parameterChanged receives when this stepped parameter changes: the value
    // as received, unless a kind of parameter reports something derived from its held value.
    virtual float valueForParameterChanged(float received, float held) const noexcept;

    bool isStepped() const noexcept;
    // A parameter whose value is a position in values.
    bool isListSelector() const noexcept { return !values.empty(); }

    const float minimum;
    const float maximum;
    const float defaultValue;
    const int unit;  // a ParameterUnit code
    const int flags; // ParameterFlag bits
    // The engine multiplies every value it receives by this.
    const float scale;
    const std::vector<float> values;
    const std::vector<std::string> choiceNames;
    // Last requested position of a list selector, clamped to 0..maximum.
    std::atomic<float> selectedIndex{0.0f};
    const std::shared_ptr<ParameterLinks> links;
    const RangeConversion normalisedToValue;
    const RangeConversion valueToNormalised;
    // Handed to the host range as its snapping function (range start, range end, value).
    const std::function<float(float, float, float)> snapToLegalValue;
    const ParameterTextFunction textFunction;
    ParameterValueHolder valueHolder;

private:
    std::string unitText(float value) const;
    std::string listValueText(float value) const;
};
