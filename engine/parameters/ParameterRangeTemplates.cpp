/*
 * Builds the fixed table of parameter ranges that product lists pick by number. makeTemplate fills
 * one range's bounds, unit, flags and display scale and picks its pair of conversions;
 * makeParameterRangeTemplates calls it once per table slot, in slot order.
 */
#include "engine/parameters/ParameterRangeTemplates.h"

#include "engine/parameters/ParameterUnits.h"

namespace
{
using namespace ParameterUnit;
using ParameterFlag::inputFilterControl;
using ParameterFlag::linearHertz;
using ParameterFlag::rateInHertz;
using ParameterFlag::stepped;

// Which pair of conversions makeTemplate installs between normalised position and value.
enum class Conversion
{
    // Leaves both conversions null.
    linear,
    // cubicToValue and cubicToNormalised.
    cubic,
    // noteScaleToValue and noteScaleToNormalised.
    noteScale
};

// Fields it does not set (values, choice names, links, text function) keep their defaults of empty
// lists and null pointers. Scale defaults to 1 and conversion to linear, so most slots give only
// bounds, unit and flags.
ParameterRangeTemplate makeTemplate(float minimum, float maximum, int unit, int flags, float scale = 1.0f,
                                    Conversion conversion = Conversion::linear)
{
    ParameterRangeTemplate range;
    range.minimum = minimum;
    range.maximum = maximum;
    range.unit = unit;
    range.flags = flags;
    range.scale = scale;
    // Each branch sets both directions together, so a template never has one conversion without
    // its inverse.
    if (conversion == Conversion::cubic)
    {
        range.normalisedToValue = cubicToValue;
        range.valueToNormalised = cubicToNormalised;
    }
    else if (conversion == Conversion::noteScale)
    {
        range.normalisedToValue = noteScaleToValue;
        range.valueToNormalised = noteScaleToNormalised;
    }
    return range;
}
} // namespace

// Returns by value; every call builds a fresh copy of all 29 templates.
ParameterRangeTemplates makeParameterRangeTemplates()
{
    // Slot order is the template number, so inserting or moving an entry renumbers every later
    // template. The array holds parameterRangeTemplateCount entries: an extra entry fails to
    // compile, and a missing one would leave a default 0..1 range with unit 0 at the end. Slot 9
    // differs from slot 6 only by its 0.01 scale.
    return {
        makeTemplate(0.0f, 1.0f, offOn, 0),                                              // 0
        makeTemplate(0.0f, 1.0f, offOn, stepped),                                        // 1
        makeTemplate(0.0f, 1.0f, plain, 0),                                              // 2
        makeTemplate(0.0f, 1.0f, plain, stepped),                                        // 3
        makeTemplate(-1.0f, 1.0f, plain, 0),                                             // 4
        makeTemplate(-1.0f, 1.0f, plain, stepped),                                       // 5
        makeTemplate(0.0f, 100.0f, percent, 0),                                          // 6
        makeTemplate(0.0f, 100.0f, percent, stepped),                                    // 7
        makeTemplate(-100.0f, 100.0f, percent, 0),                                       // 8
        makeTemplate(0.0f, 100.0f, percent, 0, 0.01f),                                   // 9
        makeTemplate(-100.0f, 100.0f, percent, 0, 0.01f),                                // 10
        makeTemplate(-100.0f, 100.0f, percent, stepped),                                 // 11
        makeTemplate(-0.5f, 0.5f, plain, 0),                                             // 12
        makeTemplate(-2.0f, 2.0f, integer, 0),                                           // 13
        makeTemplate(-12.0f, 12.0f, integer, 0),                                         // 14
        makeTemplate(-50.0f, 50.0f, percent, 0),                                         // 15
        makeTemplate(0.01f, 0.99f, plain, 0),                                            // 16
        makeTemplate(-180.0f, 180.0f, degrees, 0),                                       // 17
        makeTemplate(20.0f, 20000.0f, hertz, linearHertz, 1.0f, Conversion::cubic),      // 18
        makeTemplate(-24.0f, 24.0f, decibels, inputFilterControl),                       // 19
        makeTemplate(0.0625f, 40.0f, rate, 0, 1.0f, Conversion::cubic),                  // 20
        makeTemplate(20.0f, 20000.0f, hertz, inputFilterControl, 1.0f, Conversion::noteScale), // 21
        makeTemplate(0.0f, 16000.0f, milliseconds, 0, 1.0f, Conversion::cubic),          // 22
        makeTemplate(-30.0f, 12.0f, decibels, 0),                                        // 23
        makeTemplate(1.0f, 30.0f, milliseconds, 0),                                      // 24
        makeTemplate(0.0f, 0.98f, plain, 0),                                             // 25
        makeTemplate(0.025f, 10.0f, rate, rateInHertz, 1.0f, Conversion::cubic),         // 26
        makeTemplate(0.0f, 5.0f, integer, stepped),                                      // 27
        makeTemplate(1.0f, 4.0f, integer, stepped),                                      // 28
    };
}
