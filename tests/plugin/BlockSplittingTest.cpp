#include "ProcessorTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <span>
#include <string>
#include <tuple>

// The processor must sound the same whatever blocks the host hands it: every rate a host may
// run at, against every block size from one sample to more than a render call takes, with host
// automation landing in the middle of the signal.
namespace
{
using namespace processor_test;

constexpr int signalLength = 20000;

struct AutomationPoint
{
    int sample;
    const char* id;
    float value;
};

// Parameters the engine reads sample by sample, or as a stepped value at the next part. The
// filter's frequency and the modulation rate are read once per part by design, so they are left
// out: a different split moves them by design.
const AutomationPoint automation[] = {{2500, "DelayTime", 22.0f},      {2500, "Feedback", 0.6f},
                                      {6100, "DryWet", 80.0f},         {6100, "ModulationDepthLeft", 90.0f},
                                      {6100, "StereoWidth", 0.3f},     {9000, "DelayLineCount", 2.0f},
                                      {9000, "DelayLinesOffset", 0.5f}, {9000, "InputGain", -6.0f},
                                      {14000, "EqualDepths", 0.0f},    {14000, "ModulationDepthRight", 10.0f},
                                      {14000, "DelayLineCount", 3.0f}};

// Renders the signal in host blocks of at most hostBlockSize samples; like a host with sample
// accurate automation, it also ends a block where an automation point lies.
juce::AudioBuffer<float> renderAutomated(double sampleRate, int hostBlockSize)
{
    auto processor = makePreparedProcessor(sampleRate, hostBlockSize);
    auto audio = testSignal(2, signalLength, sampleRate);
    const std::span<const AutomationPoint> points(automation);
    auto next = points.begin();
    juce::MidiBuffer midi;
    for (int start = 0; start < signalLength;)
    {
        for (; next != points.end() && next->sample == start; ++next)
            automate(*processor, next->id, next->value);
        const int end = std::min({start + hostBlockSize, signalLength, next != points.end() ? next->sample : signalLength});
        juce::AudioBuffer<float> block(audio.getArrayOfWritePointers(), audio.getNumChannels(), start, end - start);
        midi.clear();
        processor->processBlock(block, midi);
        start = end;
    }
    return audio;
}

// The LFO carries its phase in single precision from part to part, so many small parts leave a
// trace of rounding that grows with their number (the bounds are about twice the largest
// measured). A part lost, repeated or misplaced differs by the signal's own size.
float toleranceFor(int hostBlockSize)
{
    if (hostBlockSize == 1)
        return 3.0e-2f;
    if (hostBlockSize < 512)
        return 2.5e-3f;
    if (hostBlockSize < 4096)
        return 2.0e-4f;
    return 1.0e-5f;
}

float rms(const juce::AudioBuffer<float>& audio, int channel)
{
    return audio.getRMSLevel(channel, 0, audio.getNumSamples());
}

class BlockSplittingTest : public testing::TestWithParam<std::tuple<double, int>>
{
};

TEST_P(BlockSplittingTest, HostBlocksSoundLikeOneBlock)
{
    const auto [sampleRate, hostBlockSize] = GetParam();
    const auto reference = renderAutomated(sampleRate, signalLength);
    const auto split = renderAutomated(sampleRate, hostBlockSize);

    ASSERT_TRUE(allFinite(split));
    for (int channel = 0; channel < 2; ++channel)
        EXPECT_GT(rms(split, channel), 0.05f) << "channel " << channel;
    const float difference = largestDifference(split, reference);
    RecordProperty("largestDifference", std::to_string(difference));
    EXPECT_LT(difference, toleranceFor(hostBlockSize));
}

INSTANTIATE_TEST_SUITE_P(RatesAndBlockSizes, BlockSplittingTest,
                         testing::Combine(testing::Values(22050.0, 44100.0, 48000.0, 96000.0, 192000.0),
                                          testing::Values(1, 32, 512, 4096, 10000)),
                         [](const testing::TestParamInfo<std::tuple<double, int>>& testCase) {
                             return std::to_string(static_cast<int>(std::get<0>(testCase.param))) + "Hz_" +
                                    std::to_string(std::get<1>(testCase.param)) + "Samples";
                         });
} // namespace
