/*
 * Checks a ChorusParameterList against a fixed table of the fourteen parameters a host sees, row
 * by row in host order: index, range, unit, flags, scale, default and the default's display text.
 * Another test checks the by-index table of fifteen entries, where each slot holds the entry with
 * that index and the oscilloscope UI entry sits but never appears in host order. The rest check
 * which parameters use curved normalised conversions and the selection and randomise exclusion
 * lists. Each test builds its own list, so no state passes between them.
 */
#include "engine/parameters/ChorusParameterList.h"
#include "engine/parameters/ParameterUnits.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using namespace ParameterUnit;
using ParameterFlag::inputFilterControl;
using ParameterFlag::rateInHertz;
using ParameterFlag::stepped;

// One expected row; index is the by-index slot, which need not match the row's position, as DryWet
// has index 0 but comes last.
struct HostParameter
{
    const char* id;
    int index;
    float minimum;
    float maximum;
    int unit;
    int flags;
    float defaultValue;
    // The text valueToText gives for defaultValue.
    const char* defaultText;
};

// In host order.
const HostParameter hostParameters[] = {
    {"InputGain", 1, -30.0f, 12.0f, decibels, 0, 0.0f, "0dB"},
    {"InputFilterFrequency", 3, 20.0f, 20000.0f, hertz, inputFilterControl, 400.0f, "400Hz"},
    {"InputFilterResonance", 2, -24.0f, 24.0f, decibels, inputFilterControl, -3.0f, "-3dB"},
    {"InputFilterType", 4, 0.0f, 1.0f, offOn, stepped, 0.0f, "Off"},
    {"DelayTime", 5, 1.0f, 30.0f, milliseconds, 0, 15.0f, "15ms"},
    {"DelayLineCount", 6, 1.0f, 4.0f, integer, stepped, 4.0f, "4"},
    {"DelayLinesOffset", 7, 0.0f, 1.0f, plain, 0, 1.0f, "1.0"},
    {"StereoWidth", 8, 0.0f, 1.0f, plain, 0, 1.0f, "1.0"},
    {"Feedback", 9, 0.0f, 0.98f, plain, 0, 0.0f, ".00"},
    {"ModulationRate", 10, 0.025f, 10.0f, rate, rateInHertz, 1.0f, "1.00Hz"},
    {"EqualDepths", 11, 0.0f, 1.0f, offOn, stepped, 1.0f, "On"},
    {"ModulationDepthLeft", 12, 0.0f, 100.0f, percent, 0, 30.0f, "30%"},
    {"ModulationDepthRight", 13, 0.0f, 100.0f, percent, 0, 30.0f, "30%"},
    {"DryWet", 0, 0.0f, 100.0f, percent, 0, 50.0f, "50%"},
};

TEST(ChorusParameterList, HostSeesFourteenParametersInOrder)
{
    const ChorusParameterList list;
    const auto& ordered = list.orderedParameters();
    // An assert, not an expect, because the loop indexes hostParameters by ordered.size() and
    // would read past its end on a mismatch.
    ASSERT_EQ(ordered.size(), std::size(hostParameters));
    for (std::size_t i = 0; i < ordered.size(); ++i)
    {
        const HostParameter& expected = hostParameters[i];
        const Parameter& parameter = *ordered[i];
        SCOPED_TRACE(expected.id);
        EXPECT_EQ(parameter.id, expected.id);
        EXPECT_EQ(parameter.index, expected.index);
        EXPECT_EQ(parameter.minimum, expected.minimum);
        EXPECT_EQ(parameter.maximum, expected.maximum);
        EXPECT_EQ(parameter.unit, expected.unit);
        EXPECT_EQ(parameter.flags, expected.flags);
        // Every host parameter must have scale 1 and neither a value list nor choice names.
        EXPECT_EQ(parameter.scale, 1.0f);
        EXPECT_EQ(parameter.defaultValue, expected.defaultValue);
        EXPECT_TRUE(parameter.values.empty());
        EXPECT_TRUE(parameter.choiceNames.empty());
    }
}

TEST(ChorusParameterList, DefaultsGiveTheirDisplayTexts)
{
    const ChorusParameterList list;
    for (const HostParameter& expected : hostParameters)
    {
        // Looked up by index rather than host order, so this also checks parameterAt against the
        // index column; a null result stops the test before the dereference below.
        const auto* parameter = list.parameterAt(expected.index);
        ASSERT_NE(parameter, nullptr) << expected.id;
        EXPECT_EQ(parameter->valueToText(parameter->defaultValue, 16), expected.defaultText) << expected.id;
    }
}

TEST(ChorusParameterList, ByIndexTableIsFullWithTheOscilloscopeLast)
{
    const ChorusParameterList list;
    const auto& entries = list.parameters();
    // Fifteen slots: the fourteen host parameters and the oscilloscope, each non-null and at its
    // own index, so the table has no gaps.
    ASSERT_EQ(entries.size(), 15u);
    for (std::size_t i = 0; i < entries.size(); ++i)
    {
        ASSERT_NE(entries[i], nullptr) << i;
        EXPECT_EQ(entries[i]->index, static_cast<int>(i));
    }
    // dynamic_cast yields null if that slot is not a ParameterUI, which fails the next assert.
    const auto* oscilloscope = dynamic_cast<const ParameterUI*>(entries[ChorusParameter::oscilloscope]);
    ASSERT_NE(oscilloscope, nullptr);
    EXPECT_EQ(oscilloscope->id, "Oscilloscope");
    EXPECT_EQ(oscilloscope->liveValueCount, 2);
    for (const Parameter* parameter : list.orderedParameters())
        EXPECT_NE(parameter->id, "Oscilloscope");
}

TEST(ChorusParameterList, ConversionsOfTheCurvedRanges)
{
    const ChorusParameterList list;
    const Parameter& frequency = *list.parameterAt(ChorusParameter::inputFilterFrequency);
    // Compared by function address, so the conversions must be exactly these functions; DelayTime
    // has none and stays linear.
    EXPECT_EQ(frequency.normalisedToValue, &noteScaleToValue);
    EXPECT_EQ(frequency.valueToNormalised, &noteScaleToNormalised);
    const Parameter& rate = *list.parameterAt(ChorusParameter::modulationRate);
    EXPECT_EQ(rate.normalisedToValue, &cubicToValue);
    EXPECT_EQ(rate.valueToNormalised, &cubicToNormalised);
    EXPECT_EQ(list.parameterAt(ChorusParameter::delayTime)->normalisedToValue, nullptr);
}

TEST(ChorusParameterList, SelectionAndRandomiseExclusions)
{
    const ChorusParameterList list;
    // By the table, 12, 13, 10 and 0 are the two modulation depths, the modulation rate and
    // DryWet; the one exclusion, 1, is InputGain.
    EXPECT_EQ(list.getParameterSelection(), (std::vector<int64_t>{12, 13, 10, 0}));
    EXPECT_EQ(list.getRandomiseExclusions(), std::vector<int64_t>{1});
    EXPECT_TRUE(list.getSelectionFlag());
}
} // namespace
