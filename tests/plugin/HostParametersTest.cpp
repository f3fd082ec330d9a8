/*
 * Checks the processor's host-facing parameters: which fourteen it exposes and in what order, the
 * RAINBOW values it starts with, that automation reaches the DSP kernel and marks the preset
 * modified, and how lookups by engine index behave on good and bad indices. Each test builds its
 * own processor through the shared processor_test helpers, so no state passes between tests.
 */
#include "ProcessorTestSupport.h"

#include "engine/kernel/ChorusDSPKernel.h"
#include "engine/parameters/ChorusParameterList.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
using namespace processor_test;

TEST(HostParametersTest, FourteenParametersInTheEnginesOrder)
{
    ChorusProcessor processor;
    juce::StringArray ids;
    // The dynamic_cast to a reference throws std::bad_cast if any host parameter is not a
    // juce::RangedAudioParameter, which fails the test instead of reading a bad id.
    for (auto* parameter : processor.getParameters())
        ids.add(dynamic_cast<juce::RangedAudioParameter&>(*parameter).paramID);
    const juce::StringArray expected{"InputGain",           "InputFilterFrequency", "InputFilterResonance",
                                     "InputFilterType",     "DelayTime",            "DelayLineCount",
                                     "DelayLinesOffset",    "StereoWidth",          "Feedback",
                                     "ModulationRate",      "EqualDepths",          "ModulationDepthLeft",
                                     "ModulationDepthRight", "DryWet"};
    EXPECT_EQ(ids, expected);
    // Oscilloscope is an engine parameter, as ChorusParameter::oscilloscope shows, yet it must
    // stay hidden from the host, so the state has no parameter by that id.
    EXPECT_EQ(processor.parameters.getParameter("Oscilloscope"), nullptr);
}

TEST(HostParametersTest, ValuesAfterConstructionAreRainbows)
{
    ChorusProcessor processor;
    struct Expected
    {
        const char* id;
        float value;
        float tolerance;
    };
    // The two converted parameters sit on the nearest thousandth of their host position.
    const Expected rainbow[] = {
        {"DelayLineCount", 4.0f, 0.0f},           {"DelayLinesOffset", 0.301667f, 1e-5f},
        {"DelayTime", 7.66999f, 1e-4f},           {"DryWet", 50.0f, 1e-4f},
        {"EqualDepths", 1.0f, 0.0f},              {"Feedback", 0.238467f, 1e-5f},
        {"InputFilterFrequency", 341.926f, 2.0f}, {"InputFilterResonance", -6.47706f, 1e-4f},
        {"InputFilterType", 0.0f, 0.0f},          {"InputGain", 0.0f, 1e-4f},
        {"ModulationDepthLeft", 59.0f, 1e-4f},    {"ModulationDepthRight", 59.0f, 1e-4f},
        {"ModulationRate", 2.29105f, 0.01f},      {"StereoWidth", 0.28f, 1e-5f},
    };
    // A tolerance of 0 demands an exact value, as for DelayLineCount, EqualDepths and
    // InputFilterType; the id is streamed so a failure names its parameter.
    for (const auto& [id, value, tolerance] : rainbow)
        EXPECT_NEAR(valueOf(processor, id), value, tolerance) << id;
    EXPECT_EQ(processor.presetManager->getCurrentPreset()->name, "RAINBOW");
    // Construction loads RAINBOW without counting that as an edit, so the modified flag stays
    // clear.
    EXPECT_FALSE(processor.presetManager->presetModified);
}

TEST(HostParametersTest, ChangesReachTheEngine)
{
    auto processor = makePreparedProcessor();
    auto& kernel = dynamic_cast<ChorusDSPKernel&>(*processor->kernel);
    // Four active voices match the DelayLineCount of 4 that construction sets.
    EXPECT_EQ(kernel.activeVoices.load(), 4);

    // Stepped parameters apply at once, ramped ones on the next block.
    automate(*processor, "DelayLineCount", 2.0f);
    EXPECT_EQ(kernel.activeVoices.load(), 2);
    automate(*processor, "StereoWidth", 0.75f);
    auto audio = testSignal(2, 16);
    juce::MidiBuffer midi;
    processor->processBlock(audio, midi);
    const auto* width = kernel.getParameterList()->parameterAt(ChorusParameter::stereoWidth);
    // Reading the ramp's target rather than its current value keeps the check independent of how
    // far 16 samples move the ramp.
    EXPECT_FLOAT_EQ(width->valueHolder.ramp()->target(), 0.75f);
}

TEST(HostParametersTest, EveryChangeMarksThePresetModified)
{
    ChorusProcessor processor;
    automate(processor, "Feedback", 0.1f);
    EXPECT_TRUE(processor.presetManager->presetModified);
}

TEST(HostParametersTest, ParameterValueByEngineIndex)
{
    ChorusProcessor processor;
    EXPECT_NEAR(processor.getParameterValue(ChorusParameter::delayTime), 7.66999f, 1e-5f);
    EXPECT_FLOAT_EQ(processor.getParameterValue(ChorusParameter::dryWet), 50.0f);
    // Oscilloscope answers through its engine index even though the host cannot see it.
    EXPECT_FLOAT_EQ(processor.getParameterValue(ChorusParameter::oscilloscope), 0.0f);
    // Editors ask on the audio thread: an index outside the table answers 0 instead of throwing.
    static_assert(noexcept(processor.getParameterValue(0)));
    // 15, -1 and the largest int probe past both ends of the table.
    EXPECT_EQ(processor.getParameterValue(15), 0.0f);
    EXPECT_EQ(processor.getParameterValue(-1), 0.0f);
    EXPECT_EQ(processor.getParameterValue(std::numeric_limits<int>::max()), 0.0f);
}

TEST(HostParametersTest, IsParameterComparesTheIdentifierExactly)
{
    ChorusProcessor processor;
    EXPECT_TRUE(processor.isParameter("DelayTime", ChorusParameter::delayTime));
    EXPECT_TRUE(processor.isParameter("Oscilloscope", ChorusParameter::oscilloscope));
    // Matching is case-sensitive and whole-string: a lowercased or truncated identifier fails.
    EXPECT_FALSE(processor.isParameter("delaytime", ChorusParameter::delayTime));
    EXPECT_FALSE(processor.isParameter("DelayTim", ChorusParameter::delayTime));
    // A real identifier paired with another parameter's index fails, so the identifier is checked
    // against that index only.
    EXPECT_FALSE(processor.isParameter("DryWet", ChorusParameter::delayTime));
    const juce::String delayTimeId("DelayTime");
    static_assert(noexcept(processor.isParameter(delayTimeId, 0)));
    // Out-of-range indices answer false rather than reading outside the table.
    EXPECT_FALSE(processor.isParameter("DelayTime", 15));
    EXPECT_FALSE(processor.isParameter("InputGain", -1));
}
} // namespace
