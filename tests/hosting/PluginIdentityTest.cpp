/*
 * Loads the built VST3 bundle the way a host does and checks what a host sees: its description and
 * bus names, a single program, which bus layouts it accepts, that a mono layout still processes
 * audio, and that two instances keep their parameters apart. Each test loads its own instance. The
 * ASSERT after loading stops the test before a null plug-in is used, since loadBuiltPlugin only
 * records the failure.
 */
#include "HostingFixture.h"

TEST(HostedChorus, PresentsItsIdentity)
{
    auto plugin = loadBuiltPlugin();
    ASSERT_NE(plugin, nullptr);
    const juce::PluginDescription& d = plugin->description();
    EXPECT_EQ(d.name, "ZEFRIN Chorus");
    EXPECT_EQ(d.manufacturerName, "ZEFRIN");
    EXPECT_EQ(d.version, "1.6.0");
    EXPECT_EQ(d.pluginFormatName, "VST3");
    EXPECT_FALSE(d.isInstrument);
    EXPECT_TRUE(d.category.contains("Fx")) << d.category;
    EXPECT_TRUE(d.category.contains("Modulation")) << d.category;

    auto& processor = plugin->processor();
    EXPECT_EQ(processor.getBus(true, 0)->getName(), "Input");
    EXPECT_EQ(processor.getBus(false, 0)->getName(), "Output");
    EXPECT_EQ(processor.getTailLengthSeconds(), 0.0);
    EXPECT_FALSE(processor.acceptsMidi());
    EXPECT_FALSE(processor.producesMidi());
}

TEST(HostedChorus, OffersOneProgramNamedNone)
{
    auto plugin = loadBuiltPlugin();
    ASSERT_NE(plugin, nullptr);
    auto& processor = plugin->processor();
    // A single program is not exposed as a program list to VST3 hosts; whatever the host
    // sees, it never sees more than the one program "None".
    EXPECT_LE(processor.getNumPrograms(), 1);
    if (processor.getNumPrograms() == 1)
    {
        EXPECT_EQ(processor.getProgramName(0), "None");
    }
    // Index 5 lies past the one program, and the current program must still read 0 afterwards.
    processor.setCurrentProgram(5);
    EXPECT_EQ(processor.getCurrentProgram(), 0);
}

// One row of the layout table: the name printed when the row fails, the input and output channel
// sets asked for, and whether the plug-in must take them.
struct LayoutCase
{
    const char* name;
    juce::AudioChannelSet input;
    juce::AudioChannelSet output;
    bool accepted;
};

TEST(HostedChorus, AcceptsMatchingMonoOrStereoLayoutsOnly)
{
    const LayoutCase cases[] = {
        {"mono to mono", juce::AudioChannelSet::mono(), juce::AudioChannelSet::mono(), true},
        {"stereo to stereo", juce::AudioChannelSet::stereo(), juce::AudioChannelSet::stereo(), true},
        {"mono to stereo", juce::AudioChannelSet::mono(), juce::AudioChannelSet::stereo(), false},
        {"stereo to mono", juce::AudioChannelSet::stereo(), juce::AudioChannelSet::mono(), false},
        {"5.1 to 5.1", juce::AudioChannelSet::create5point1(), juce::AudioChannelSet::create5point1(), false},
        {"quad to quad", juce::AudioChannelSet::quadraphonic(), juce::AudioChannelSet::quadraphonic(), false},
    };
    for (const LayoutCase& c : cases)
    {
        // A fresh instance for each row, so a layout accepted by an earlier row cannot still be in
        // place when this row is judged.
        auto plugin = loadBuiltPlugin();
        ASSERT_NE(plugin, nullptr);
        const auto layout = layoutOf(c.input, c.output);
        // prepare alone is not enough, because the processor may settle on another layout; a row
        // counts as accepted only if the layout in place afterwards is exactly the one asked for.
        const bool accepted = plugin->prepare(48000.0, 512, layout) && plugin->processor().getBusesLayout() == layout;
        EXPECT_EQ(accepted, c.accepted) << c.name;
    }
}

TEST(HostedChorus, MonoLayoutProcessesAudio)
{
    auto plugin = loadBuiltPlugin();
    ASSERT_NE(plugin, nullptr);
    ASSERT_TRUE(plugin->prepare(48000.0, 512, layoutOf(juce::AudioChannelSet::mono(), juce::AudioChannelSet::mono())));
    // One second at 48 kHz; only its left channel, the 220 Hz tone, goes into the one-channel
    // buffer.
    juce::AudioBuffer<float> audio = testTone(48000);
    juce::AudioBuffer<float> mono(1, audio.getNumSamples());
    mono.copyFrom(0, 0, audio, 0, 0, audio.getNumSamples());
    // mono is processed in place, so this copy keeps the dry signal to compare against.
    const juce::AudioBuffer<float> input = mono;
    plugin->render(mono, 512);
    EXPECT_TRUE(allFinite(mono));
    EXPECT_GT(mono.getRMSLevel(0, 0, mono.getNumSamples()), 0.1f);
    // Frame 30000 is 0.625 s in, well past the start; any difference from the dry sample there
    // shows the wet signal is mixed in.
    EXPECT_GT(std::abs(mono.getSample(0, 30000) - input.getSample(0, 30000)), 0.0f); // the chorus is heard
}

TEST(HostedChorus, TwoInstancesAreIndependent)
{
    auto first = loadBuiltPlugin();
    auto second = loadBuiltPlugin();
    ASSERT_TRUE(first != nullptr && second != nullptr);
    // Read before the first instance changes, so the comparison below shows the change did not
    // reach the second.
    const juce::String before = second->findParameter("DelayTime")->getCurrentValueAsText();
    ASSERT_TRUE(first->setParameterFromText("DelayTime", "25"));
    // The text "25" is set, and it reads back with its unit as "25ms".
    EXPECT_EQ(first->findParameter("DelayTime")->getCurrentValueAsText(), "25ms");
    EXPECT_EQ(second->findParameter("DelayTime")->getCurrentValueAsText(), before);

    juce::AudioBuffer<float> a = testTone(24000), b = testTone(24000);
    first->render(a, 512);
    second->render(b, 512);
    float difference = 0.0f;
    for (int i = 0; i < a.getNumSamples(); ++i)
        difference = std::max(difference, std::abs(a.getSample(0, i) - b.getSample(0, i)));
    // Both got the same tone, so their left channels can only differ by more than 1e-3 somewhere
    // because their delay times differ.
    EXPECT_GT(difference, 1e-3f);
}
