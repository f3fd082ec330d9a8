/*
 * Loads the built chorus plug-in through the hosting fixture and checks what a host sees of its
 * parameters: their identifiers and order, which are stepped, how host positions become display
 * text and back, and the values a new instance starts with. Each test loads its own instance and
 * stops if loadBuiltPlugin returns null. Parameters are looked up by identifier with
 * findParameter. The expected texts are the plug-in's own formatting, so a change to a range, a
 * step count or a formatter shows up here.
 */
#include "HostingFixture.h"

// The list is compared whole, so a reordered, added or dropped parameter fails; the Oscilloscope
// lookup confirms that no parameter under that identifier reaches the host.
TEST(HostedChorusParameters, HostSeesFourteenParametersInOrder)
{
    auto plugin = loadBuiltPlugin();
    ASSERT_NE(plugin, nullptr);
    const juce::StringArray expected{"InputGain", "InputFilterFrequency", "InputFilterResonance", "InputFilterType",
                                     "DelayTime", "DelayLineCount", "DelayLinesOffset", "StereoWidth", "Feedback",
                                     "ModulationRate", "EqualDepths", "ModulationDepthLeft", "ModulationDepthRight",
                                     "DryWet"};
    juce::StringArray seen;
    for (auto* parameter : productParameters(*plugin))
        seen.add(HostedPlugin::identifierOf(*parameter));
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(plugin->findParameter("Oscilloscope"), nullptr);
}

TEST(HostedChorusParameters, KindsAndSteps)
{
    auto plugin = loadBuiltPlugin();
    ASSERT_NE(plugin, nullptr);
    // Switches are two-step parameters; the line count takes whole values 1..4 across its range.
    for (const char* id : {"InputFilterType", "EqualDepths"})
    {
        auto* parameter = plugin->findParameter(id);
        ASSERT_NE(parameter, nullptr) << id;
        EXPECT_EQ(parameter->getNumSteps(), 2) << id;
        EXPECT_EQ(parameter->getText(0.0f, 16), "Off") << id;
        EXPECT_EQ(parameter->getText(1.0f, 16), "On") << id;
    }
    auto* lines = plugin->findParameter("DelayLineCount");
    ASSERT_NE(lines, nullptr);
    // These expectations match rounding position × 3 to the nearest whole step, plus one: 0.2
    // gives 0.6, which rounds to 1 and reads "2"; 0.8 gives 2.4, which rounds to 2 and reads "3".
    const std::pair<float, const char*> positions[] = {{0.0f, "1"}, {0.2f, "2"}, {0.55f, "3"}, {0.8f, "3"}, {1.0f, "4"}};
    for (const auto& [position, text] : positions)
        EXPECT_EQ(lines->getText(position, 16), text) << position;
    // Feedback's top position reads .98, with no leading zero.
    EXPECT_EQ(plugin->findParameter("Feedback")->getText(1.0f, 16), ".98");
}

// What a VST3 host reads from the parameter's info: the step count (steps - 1, 0 for a
// continuous parameter). The framework's host turns it back into isDiscrete and getNumSteps.
TEST(HostedChorusParameters, StepCountsAsAVst3HostReadsThem)
{
    auto plugin = loadBuiltPlugin();
    ASSERT_NE(plugin, nullptr);
    struct Case
    {
        const char* id;
        bool discrete;
        int stepCount;
    };
    const Case cases[] = {{"DelayLineCount", true, 3}, {"InputFilterType", true, 1}, {"EqualDepths", true, 1},
                          {"Feedback", false, 0},      {"DelayTime", false, 0},      {"DryWet", false, 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.id);
        auto* parameter = plugin->findParameter(c.id);
        ASSERT_NE(parameter, nullptr);
        EXPECT_EQ(parameter->isDiscrete(), c.discrete);
        const int steps = parameter->getNumSteps();
        // A continuous parameter reports the framework's default step count and maps to 0.
        // Otherwise n steps report n − 1, so DelayLineCount's four values give 3 and a switch's
        // two give 1.
        EXPECT_EQ(steps == juce::AudioProcessor::getDefaultNumParameterSteps() ? 0 : steps - 1, c.stepCount);
    }
}

TEST(HostedChorusParameters, ConvertedRangesUseQuantisedPositions)
{
    auto plugin = loadBuiltPlugin();
    ASSERT_NE(plugin, nullptr);
    struct Case
    {
        const char* id;
        const char* text;
        float position;
    };
    // Note-scale and cubic ranges, with host positions brought to multiples of 0.001.
    const Case cases[] = {{"InputFilterFrequency", "400", 0.434f},
                          {"InputFilterFrequency", "20", 0.0f},
                          {"InputFilterFrequency", "20000", 1.0f},
                          {"ModulationRate", "1", 0.461f},
                          {"DelayTime", "15", (15.0f - 1.0f) / 29.0f}};
    for (const Case& c : cases)
    {
        auto* parameter = plugin->findParameter(c.id);
        ASSERT_NE(parameter, nullptr);
        // DelayTime's position (15 − 1) / 29 is a linear range from 1 to 30. The tight tolerance
        // checks the quantised positions to float precision.
        EXPECT_NEAR(parameter->getValueForText(c.text), c.position, 1e-6f) << c.id << " " << c.text;
    }
    EXPECT_EQ(plugin->findParameter("InputFilterFrequency")->getText(0.5f, 64), "632Hz");
    EXPECT_EQ(plugin->findParameter("ModulationRate")->getText(0.5f, 64), "1.27Hz");
    // 0.4996 and 0.5 read the same, consistent with positions being brought to multiples of 0.001
    // before conversion.
    EXPECT_EQ(plugin->findParameter("ModulationRate")->getText(0.4996f, 64), "1.27Hz");
}

TEST(HostedChorusParameters, DisplayTexts)
{
    auto plugin = loadBuiltPlugin();
    ASSERT_NE(plugin, nullptr);
    struct Case
    {
        const char* id;
        float position;
        const char* text;
    };
    const Case cases[] = {{"DryWet", 0.5f, "50%"},          {"InputGain", 1.0f, "12dB"},
                          {"InputGain", 0.0f, "-30dB"},      {"DelayTime", 0.0f, "1ms"},
                          {"Feedback", 0.5f, ".49"},         {"StereoWidth", 0.5f, "0.5"},
                          {"DelayLineCount", 1.0f, "4"},     {"ModulationDepthRight", 0.3f, "30%"},
                          {"InputFilterResonance", 0.0f, "-24dB"}};
    for (const Case& c : cases)
        EXPECT_EQ(plugin->findParameter(c.id)->getText(c.position, 64), c.text) << c.id;
}

TEST(HostedChorusParameters, ConstructionLoadsRainbow)
{
    auto plugin = loadBuiltPlugin();
    ASSERT_NE(plugin, nullptr);
    const std::pair<const char*, const char*> expected[] = {
        {"DelayLineCount", "4"},  {"DelayLinesOffset", "0.3"}, {"DelayTime", "8ms"},
        {"DryWet", "50%"},        {"Feedback", ".24"},          {"InputFilterFrequency", "342Hz"},
        {"InputFilterResonance", "-6dB"}, {"InputGain", "0dB"}, {"ModulationDepthLeft", "59%"},
        {"ModulationDepthRight", "59%"},  {"ModulationRate", "2.29Hz"}, {"StereoWidth", "0.3"}};
    for (const auto& [id, text] : expected)
        EXPECT_EQ(plugin->findParameter(id)->getCurrentValueAsText(), text) << id;
    EXPECT_GT(plugin->findParameter("EqualDepths")->getValue(), 0.5f);
    EXPECT_LT(plugin->findParameter("InputFilterType")->getValue(), 0.5f);
}
