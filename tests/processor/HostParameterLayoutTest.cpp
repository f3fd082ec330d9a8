/*
 * Tests that HostParameterLayout::makeHostParameter turns each chorus parameter into the matching
 * host parameter type (integer, boolean or float), with the right range, default, step count and
 * display text. Curved ranges snap a host position to the nearest thousandth through
 * quantisePosition before converting it. Linear ranges, and ranges left with only one conversion
 * function, map positions straight onto the range.
 */
#include "processor/HostParameterLayout.h"

#include "engine/parameters/ChorusParameterList.h"
#include "engine/parameters/ParameterRangeTemplates.h"
#include "engine/parameters/RangeConversions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace
{
using namespace ChorusParameter;

class HostParameterLayoutTest : public testing::Test
{
protected:
    // Builds a fresh host parameter for the list entry at index; the caller owns it.
    std::unique_ptr<juce::RangedAudioParameter> hostParameter(int index) const
    {
        return HostParameterLayout::makeHostParameter(*list.parameterAt(index));
    }

    ChorusParameterList list;
};

enum class Kind
{
    integer,
    boolean,
    floating
};

struct KindCase
{
    int index;
    Kind kind;
    float start;
    float end;
    float defaultValue;
    // As a host sees it: stepped or continuous, and how many steps.
    bool discrete;
    int steps;
};

// Checks the integer and boolean types before falling back to float; any other type fails the
// expectation but is still reported as floating.
Kind kindOf(const juce::RangedAudioParameter& parameter)
{
    if (dynamic_cast<const juce::AudioParameterInt*>(&parameter) != nullptr)
        return Kind::integer;
    if (dynamic_cast<const juce::AudioParameterBool*>(&parameter) != nullptr)
        return Kind::boolean;
    EXPECT_NE(dynamic_cast<const juce::AudioParameterFloat*>(&parameter), nullptr);
    return Kind::floating;
}

TEST_F(HostParameterLayoutTest, KindRangeAndDefaultFollowTheUnit)
{
    // Continuous parameters report the framework's default step count, so it stands as their
    // expected steps.
    const int continuous = juce::AudioProcessor::getDefaultNumParameterSteps();
    const KindCase cases[] = {
        {dryWet, Kind::floating, 0.0f, 100.0f, 50.0f, false, continuous},
        {inputGain, Kind::floating, -30.0f, 12.0f, 0.0f, false, continuous},
        {inputFilterResonance, Kind::floating, -24.0f, 24.0f, -3.0f, false, continuous},
        {inputFilterFrequency, Kind::floating, 20.0f, 20000.0f, 400.0f, false, continuous},
        {inputFilterType, Kind::boolean, 0.0f, 1.0f, 0.0f, true, 2},
        {delayTime, Kind::floating, 1.0f, 30.0f, 15.0f, false, continuous},
        {delayLineCount, Kind::integer, 1.0f, 4.0f, 4.0f, true, 4},
        {delayLinesOffset, Kind::floating, 0.0f, 1.0f, 1.0f, false, continuous},
        {stereoWidth, Kind::floating, 0.0f, 1.0f, 1.0f, false, continuous},
        {feedback, Kind::floating, 0.0f, 0.98f, 0.0f, false, continuous},
        {modulationRate, Kind::floating, 0.025f, 10.0f, 1.0f, false, continuous},
        {equalDepths, Kind::boolean, 0.0f, 1.0f, 1.0f, true, 2},
        {modulationDepthLeft, Kind::floating, 0.0f, 100.0f, 30.0f, false, continuous},
        {modulationDepthRight, Kind::floating, 0.0f, 100.0f, 30.0f, false, continuous},
    };
    for (const auto& testCase : cases)
    {
        SCOPED_TRACE(list.parameterAt(testCase.index)->id);
        const auto parameter = hostParameter(testCase.index);
        EXPECT_EQ(parameter->paramID, juce::String(list.parameterAt(testCase.index)->id));
        // The host name is the id itself.
        EXPECT_EQ(parameter->getName(100), parameter->paramID);
        EXPECT_EQ(parameter->getVersionHint(), 1);
        EXPECT_EQ(kindOf(*parameter), testCase.kind);
        EXPECT_EQ(parameter->isDiscrete(), testCase.discrete);
        EXPECT_EQ(parameter->getNumSteps(), testCase.steps);
        EXPECT_FLOAT_EQ(parameter->getNormalisableRange().start, testCase.start);
        EXPECT_FLOAT_EQ(parameter->getNormalisableRange().end, testCase.end);
        // The host keeps the default as a position: a converted one lands on a thousandth.
        EXPECT_NEAR(parameter->convertFrom0to1(parameter->getDefaultValue()), testCase.defaultValue,
                    std::abs(testCase.defaultValue) * 0.003f);
    }
}

TEST_F(HostParameterLayoutTest, NoteScaleFrequencyIsQuantisedToThousandths)
{
    const auto frequency = hostParameter(inputFilterFrequency);
    // 632.5 Hz is about sqrt(20 × 20000), the geometric middle of the range, which fits a
    // logarithmic curve.
    EXPECT_NEAR(frequency->convertFrom0to1(0.5f), 632.5f, 0.1f);
    EXPECT_FLOAT_EQ(frequency->convertFrom0to1(0.0f), 20.0f);
    EXPECT_NEAR(frequency->convertFrom0to1(1.0f), 20000.0f, 0.5f);
    // 400 Hz lies at log(20)/log(1000) ≈ 0.43368 along that curve, which snaps to 0.434.
    EXPECT_FLOAT_EQ(frequency->convertTo0to1(400.0f), 0.434f);
}

TEST_F(HostParameterLayoutTest, CubicRateIsQuantisedToThousandths)
{
    const auto rate = hostParameter(modulationRate);
    // On the cubic curve, 0.5 gives 0.025 + 9.975 × 0.125 = 1.271875. Going the other way, 1 Hz
    // gives the cube root of 0.975/9.975 ≈ 0.4606, which snaps to 0.461.
    EXPECT_FLOAT_EQ(rate->convertFrom0to1(0.5f), 1.271875f);
    EXPECT_FLOAT_EQ(rate->convertTo0to1(1.0f), 0.461f);
    // A host position is brought to the nearest thousandth before it becomes a value.
    EXPECT_FLOAT_EQ(rate->convertFrom0to1(0.4996f), rate->convertFrom0to1(0.5f));
    EXPECT_FLOAT_EQ(rate->convertFrom0to1(0.5004f), rate->convertFrom0to1(0.5f));
}

TEST_F(HostParameterLayoutTest, LinearRangesAreNotQuantised)
{
    const auto feedbackAmount = hostParameter(feedback);
    // 0.4996 is not snapped to 0.5 here; it scales straight onto 0..0.98.
    EXPECT_FLOAT_EQ(feedbackAmount->convertFrom0to1(0.4996f), 0.4996f * 0.98f);
    EXPECT_FLOAT_EQ(feedbackAmount->convertTo0to1(0.49f), 0.5f);
}

TEST_F(HostParameterLayoutTest, OnlyOneConversionFunctionGivesALinearRange)
{
    ParameterRangeTemplate range = makeParameterRangeTemplates()[22]; // 0..16000 ms, cubic
    // With valueToNormalised cleared, the range falls back to linear, so 0.5 gives half of 16000
    // and 4000 gives 0.25.
    range.valueToNormalised = nullptr;
    const Parameter parameter(0, "Decay", range, 0.0f);
    const auto host = HostParameterLayout::makeHostParameter(parameter);
    EXPECT_FLOAT_EQ(host->convertFrom0to1(0.5f), 8000.0f);
    EXPECT_FLOAT_EQ(host->convertTo0to1(4000.0f), 0.25f);
}

TEST_F(HostParameterLayoutTest, DisplayTextsOfTheDefaults)
{
    // 400 Hz sits at host position 0.434, which is 400.9 Hz.
    const std::pair<int, const char*> expected[] = {
        {dryWet, "50%"},           {inputGain, "0dB"},        {inputFilterResonance, "-3dB"},
        {inputFilterFrequency, "401Hz"}, {inputFilterType, "Off"}, {delayTime, "15ms"},
        {delayLineCount, "4"},     {delayLinesOffset, "1.0"}, {stereoWidth, "1.0"},
        {feedback, ".00"},         {modulationRate, "1.00Hz"}, {equalDepths, "On"},
        {modulationDepthLeft, "30%"}, {modulationDepthRight, "30%"},
    };
    // Each host parameter starts at its default, so its current text is the default's text.
    for (const auto& [index, text] : expected)
        EXPECT_EQ(hostParameter(index)->getCurrentValueAsText(), juce::String(text)) << list.parameterAt(index)->id;
}

TEST_F(HostParameterLayoutTest, DisplayTextsFollowTheValue)
{
    const auto delay = hostParameter(delayTime);
    // 29.6 ms is shown rounded to whole milliseconds.
    EXPECT_EQ(delay->getText(delay->convertTo0to1(29.6f), 100), "30ms");
    const auto lines = hostParameter(delayLineCount);
    EXPECT_EQ(lines->getText(lines->convertTo0to1(2.0f), 100), "2");
    const auto resonance = hostParameter(inputFilterResonance);
    EXPECT_EQ(resonance->getText(resonance->convertTo0to1(24.0f), 100), "24dB");
}

TEST(HostParameterQuantisingTest, NearestThousandth)
{
    // Positions round to the nearest thousandth: 0.0004 goes down to 0, and 0.9994 goes down to
    // 0.999.
    const std::pair<float, float> cases[] = {{0.4996f, 0.5f}, {0.43368f, 0.434f}, {0.0f, 0.0f}, {1.0f, 1.0f},
                                             {0.0004f, 0.0f}, {0.9994f, 0.999f}};
    for (const auto& [position, expected] : cases)
        EXPECT_FLOAT_EQ(HostParameterLayout::quantisePosition(position), expected) << position;
}
} // namespace
