/*
 * Checks the audio path of the built plug-in as a host drives it: results must not depend on the
 * host's block size, must stay finite and bounded under random automation, must equal the input
 * exactly when fully dry, and must recover after one non-finite or near-overflow sample. Each test
 * loads its own instance with loadBuiltPlugin and feeds it either through render in fixed blocks
 * or through processBlock directly.
 */
#include "HostingFixture.h"

#include <limits>
#include <random>
#include <utility>
#include <vector>

TEST(HostedChorusProcessing, HostBlockSizesAgree)
{
    const juce::AudioBuffer<float> input = testTone(24000);
    // A fresh instance for each block size, so no delay-line or LFO state carries from one run
    // into the next; each run gets its own copy of the same input.
    auto renderWith = [&](int blockSize)
    {
        auto plugin = loadBuiltPlugin(48000.0, blockSize);
        juce::AudioBuffer<float> audio(input);
        plugin->render(audio, blockSize);
        return audio;
    };
    const juce::AudioBuffer<float> reference = renderWith(512);
    // With 24000 samples, blocks of 10000 give two full blocks and a short last one of 4000, and
    // blocks of 1 call the plug-in once per sample.
    for (int blockSize : {1, 64, 10000})
    {
        const juce::AudioBuffer<float> other = renderWith(blockSize);
        // The LFO phase is advanced once per block in single precision.
        EXPECT_LT(largestDifference(reference, other), 1e-3f) << "blocks of " << blockSize;
    }
}

TEST(HostedChorusProcessing, AutomationOfEveryParameterKeepsTheOutputFinite)
{
    auto plugin = loadBuiltPlugin(96000.0, 256);
    ASSERT_NE(plugin, nullptr);
    // A fixed seed makes a failing round reproducible.
    std::mt19937 generator(17);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    std::uniform_real_distribution<float> noise(-1.0f, 1.0f);
    juce::MidiBuffer midi;
    juce::AudioBuffer<float> block(2, 256);
    for (int round = 0; round < 600; ++round)
    {
        // Each round each parameter is moved with probability 0.3, to a random normalized value in
        // [0, 1).
        for (auto* parameter : productParameters(*plugin))
            if (unit(generator) < 0.3f)
                parameter->setValueNotifyingHost(unit(generator));
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < block.getNumSamples(); ++i)
                block.setSample(c, i, noise(generator));
        plugin->processor().processBlock(block, midi);
        ASSERT_TRUE(allFinite(block)) << "round " << round;
        // The bound works out to about 2.415: 1 plus 4 to the power 0.25 (about 1.414) plus 1e-3
        // of slack, against input noise that never exceeds 1 in magnitude.
        ASSERT_LE(block.getMagnitude(0, block.getNumSamples()), 1.0f + std::pow(4.0f, 0.25f) + 1e-3f);
    }
}

TEST(HostedChorusProcessing, FullyDryPassesTheInputUnchanged)
{
    auto plugin = loadBuiltPlugin();
    ASSERT_NE(plugin, nullptr);
    ASSERT_TRUE(plugin->setParameterFromText("DryWet", "0"));
    // Let the 20 ms ramp to the new mix finish first.
    juce::AudioBuffer<float> settle = testTone(4800);
    plugin->render(settle, 512);

    const juce::AudioBuffer<float> input = testTone(9600);
    juce::AudioBuffer<float> audio(input);
    plugin->render(audio, 512);
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < audio.getNumSamples(); ++i)
            ASSERT_EQ(audio.getSample(c, i), input.getSample(c, i));
}

// One NaN, infinity or finite sample near float's largest from an upstream plug-in must not
// silence the track for the rest of the session: it would overflow the input filter and circle
// in the delay lines.
TEST(HostedChorusProcessing, OneNonFiniteOrHugeInputSampleLeavesTheOutputFinite)
{
    struct Setting
    {
        const char* name;
        std::vector<std::pair<const char*, const char*>> values;
    };
    // Each bad sample is tried with defaults, with no wet signal and no feedback, and with 12 dB
    // of input gain.
    const Setting settings[] = {{"default settings", {}},
                                {"fully dry, no feedback", {{"DryWet", "0"}, {"Feedback", "0"}}},
                                {"+12 dB input gain", {{"InputGain", "12"}}}};
    for (const auto& setting : settings)
    {
        // The finite values reach float's range: -max is about -3.4e38, and 1.2e38 lies close to
        // it.
        for (const float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                                -std::numeric_limits<float>::infinity(), 1.0e38f, 1.2e38f,
                                -std::numeric_limits<float>::max()})
        {
            const juce::String label = juce::String(setting.name) + ", " + juce::String(bad);
            // A new instance for each pair, so a bad sample in one run cannot spoil the next.
            auto plugin = loadBuiltPlugin();
            ASSERT_NE(plugin, nullptr);
            for (const auto& [id, text] : setting.values)
                ASSERT_TRUE(plugin->setParameterFromText(id, text));
            juce::AudioBuffer<float> settle = testTone(4800);
            plugin->render(settle, 512);

            juce::AudioBuffer<float> audio = testTone(48000);
            // Samples 700 and 900 both fall in the second 512-sample block (512 to 1023), which is
            // why checking starts at 1024.
            audio.setSample(0, 700, bad);
            audio.setSample(1, 900, bad);
            plugin->render(audio, 512);
            // From the block after the bad samples on; the chorus still sounds at the end.
            for (int c = 0; c < 2; ++c)
                for (int i = 1024; i < audio.getNumSamples(); ++i)
                    ASSERT_TRUE(std::isfinite(audio.getSample(c, i))) << label << ", channel " << c << ", sample " << i;
            // The last 1000 of the 48000 samples, over both channels: a peak above 0.2 shows the
            // output was not left silent.
            EXPECT_GT(audio.getMagnitude(47000, 1000), 0.2f) << label;
        }
    }
}
