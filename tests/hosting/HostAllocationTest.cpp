#include "HostingFixture.h"
#include "support/AllocationCounter.h"

#include <tuple>

// The test program replaces the global allocation functions, and a loaded plug-in's calls
// resolve to the program's own, as they do in a host that checks for allocations: so the
// counter sees every allocation of the framework's VST3 wrapper and of the plug-in.
class HostedAudioPathAllocationTest : public testing::TestWithParam<std::tuple<double, int>>
{
};

TEST_P(HostedAudioPathAllocationTest, ProcessingWithAutomationNeverTouchesTheHeap)
{
    const auto [sampleRate, blockSize] = GetParam();
    auto plugin = loadBuiltPlugin(sampleRate, blockSize);
    ASSERT_NE(plugin, nullptr);
    const auto parameters = productParameters(*plugin);
    ASSERT_FALSE(parameters.isEmpty());

    juce::AudioBuffer<float> block(2, blockSize);
    juce::MidiBuffer midi;
    // A second of audio, at least a few blocks; every block moves one parameter somewhere new.
    const int blockCount = juce::jmax(8, static_cast<int>(sampleRate) / blockSize);

    // The first block may settle lazily prepared state; the audio thread's rule holds after it.
    block.clear();
    plugin->processor().processBlock(block, midi);

    const AllocationCounter counter;
    for (int b = 0; b < blockCount; ++b)
    {
        auto* parameter = parameters[b % parameters.size()];
        parameter->setValue(static_cast<float>((b * 7) % 11) / 10.0f);
        for (int c = 0; c < block.getNumChannels(); ++c)
            for (int i = 0; i < blockSize; ++i)
                block.setSample(c, i, 0.25f * static_cast<float>(((i + b) % 50) - 25) / 25.0f);
        plugin->processor().processBlock(block, midi);
    }
    EXPECT_EQ(counter.count(), 0u);
    EXPECT_EQ(counter.freeCount(), 0u);
    EXPECT_TRUE(allFinite(block));
}

INSTANTIATE_TEST_SUITE_P(RatesAndBlockSizes, HostedAudioPathAllocationTest,
                         testing::Combine(testing::Values(44100.0, 48000.0, 96000.0), testing::Values(1, 64, 512, 4096)),
                         [](const testing::TestParamInfo<std::tuple<double, int>>& testCase) {
                             return std::to_string(static_cast<int>(std::get<0>(testCase.param))) + "Hz_" +
                                    std::to_string(std::get<1>(testCase.param));
                         });
