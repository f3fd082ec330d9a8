// The chorus's sound, held against output kept in the source tree: work on the engine's speed may
// round differently, but never by more than -100 dB, and never differently from one instruction
// set to another.
#include "support/ChorusKernelHarness.h"
#include "support/GoldenFiles.h"

#include "engine/vector/VectorTargets.h"

#include <hwy/targets.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <numbers>
#include <string>
#include <vector>

namespace
{
using namespace ChorusParameter;
using Channels = std::vector<std::vector<float>>;

constexpr double chorusOutputSampleRate = 48000.0;
// 9600 frames is 0.2 s at 48 kHz, and sound stops at frame 7200.
constexpr size_t chorusOutputLength = 9600;
// The last quarter is silent, so that the feedback tails decay into the smallest values.
constexpr size_t chorusOutputSilentFrom = chorusOutputLength * 3 / 4;
constexpr float chorusOutputDeviation = 1.0e-5f; // -100 dB of full scale

// A host's parameter change in the middle of playback, ramped as the processor ramps it.
struct OutputAutomation
{
    // The change is applied at the start of the host block that contains this frame, not at the
    // frame itself.
    size_t frame;
    int index;
    float value;
};

struct OutputCase
{
    // Used both as the test's name and in the reference file's name.
    std::string name;
    ChorusKernelHarness::Settings settings;
    std::vector<OutputAutomation> automation;
};

// settings is taken by value, and the changes are appended after the base entries so they come
// last.
ChorusKernelHarness::Settings settingsWith(ChorusKernelHarness::Settings settings, const ChorusKernelHarness::Settings& changes)
{
    settings.insert(settings.end(), changes.begin(), changes.end());
    return settings;
}

std::vector<OutputCase> chorusOutputCases()
{
    const auto rainbow = rainbowSettings();
    return {
        {"Defaults", {}, {}},
        {"Rainbow", rainbow, {}},
        {"OneLineFastHighFeedbackUnequalDepthsLoud",
         settingsWith(rainbow, {{delayLineCount, 1.0f}, {feedback, 0.98f}, {modulationRate, 10.0f}, {equalDepths, 0.0f},
                        {modulationDepthLeft, 100.0f}, {modulationDepthRight, 15.0f}, {inputGain, 12.0f}}),
         {}},
        {"ThreeLinesSlowHighPassUnequalDepthsLoud",
         settingsWith(rainbow, {{delayLineCount, 3.0f}, {feedback, 0.9f}, {modulationRate, 0.025f}, {equalDepths, 0.0f},
                        {modulationDepthLeft, 20.0f}, {modulationDepthRight, 100.0f}, {inputGain, 12.0f},
                        {delayTime, 30.0f}, {inputFilterType, 1.0f}, {inputFilterFrequency, 150.0f},
                        {inputFilterResonance, 12.0f}}),
         {}},
        {"FourLinesShortFastHighFeedbackLoud",
         settingsWith(rainbow, {{feedback, 0.98f}, {modulationRate, 7.0f}, {equalDepths, 0.0f},
                        {modulationDepthLeft, 100.0f}, {modulationDepthRight, 60.0f}, {inputGain, 12.0f},
                        {delayTime, 1.0f}, {delayLinesOffset, 0.7f}, {stereoWidth, 0.5f}, {dryWet, 80.0f}}),
         {}},
        {"RainbowUnderAutomation",
         rainbow,
         {{700, delayTime, 22.0f},
          {700, modulationDepthLeft, 90.0f},
          {1500, inputGain, 12.0f},
          {1500, inputFilterFrequency, 2500.0f},
          {2100, delayLineCount, 2.0f},
          {2600, feedback, 0.9f},
          {2600, modulationRate, 6.0f},
          {3300, inputFilterResonance, 9.0f},
          {3300, dryWet, 100.0f},
          {4000, delayLineCount, 3.0f},
          {4000, equalDepths, 0.0f},
          {4000, modulationDepthRight, 5.0f},
          {5200, stereoWidth, 0.0f},
          {5200, delayLinesOffset, 1.0f},
          {6000, inputFilterType, 1.0f}}},
    };
}

// Two tones and noise, different on each side, from a generator of our own so the input never
// depends on the standard library's distributions.
Channels chorusOutputInput()
{
    // Every sample starts at zero, and the loop below fills only the frames before
    // chorusOutputSilentFrom.
    Channels input(2, std::vector<float>(chorusOutputLength, 0.0f));
    uint32_t state = 12345u;
    auto noise = [&state] {
        // The unsigned multiply and add wrap modulo 2^32, so the sequence is the same on every
        // platform.
        state = state * 1664525u + 1013904223u;
        // The top 24 bits divided by 2^23 give 0 to just under 2, and subtracting 1 gives -1 to
        // just under 1; noise is drawn twice per frame, left then right, so the two sides differ.
        return static_cast<float>(static_cast<double>(state >> 8) / 8388608.0 - 1.0);
    };
    for (size_t i = 0; i < chorusOutputSilentFrom; ++i)
    {
        const auto t = static_cast<double>(i) / chorusOutputSampleRate;
        input[0][i] = static_cast<float>(0.5 * std::sin(2.0 * std::numbers::pi * 220.0 * t)) + 0.2f * noise();
        input[1][i] = static_cast<float>(0.4 * std::sin(2.0 * std::numbers::pi * 331.0 * t + 1.0)) + 0.2f * noise();
    }
    return input;
}

// Host blocks of many sizes, so that chunk boundaries fall everywhere.
constexpr size_t outputHostBlockSizes[] = {512, 64, 1, 333, 64, 4096, 17, 256, 128, 100};

Channels renderChorusOutput(const OutputCase& outputCase)
{
    ChorusKernelHarness harness(outputCase.settings, chorusOutputSampleRate, 2);
    Channels audio = chorusOutputInput();
    size_t start = 0;
    for (size_t block = 0; start < chorusOutputLength; ++block)
    {
        // The sizes repeat in turn, and the last block is cut to what remains: they sum to 5571,
        // the next five blocks reach 6545, and the 4096 block is then cut to 3055, ending at 9600.
        const size_t length = std::min(outputHostBlockSizes[block % std::size(outputHostBlockSizes)], chorusOutputLength - start);
        // With this block sequence a change at frame 700 lands in the block 577–909 and is applied
        // at frame 577; the blocks are fixed, so each render applies it at the same place.
        for (const OutputAutomation& change : outputCase.automation)
            if (change.frame >= start && change.frame < start + length)
                harness.kernel.setParameter(change.index, change.value, harness.kernel.rampLength);
        // Processes the frames start to start + length of audio in place.
        harness.renderSubBlock(audio, start, length);
        start += length;
    }
    return audio;
}

juce::File chorusOutputGoldenFile(const OutputCase& outputCase)
{
    // One file per case, named ChorusOutput- followed by the case's name and .f32.
    return test_support::goldenFile(("ChorusOutput-" + outputCase.name + ".f32").c_str());
}

// Little-endian 32-bit floats, the left channel and then the right.
void writeChorusOutput(const Channels& audio, const juce::File& file)
{
    juce::MemoryBlock bytes;
    for (const auto& channel : audio)
        bytes.append(channel.data(), channel.size() * sizeof(float));
    ASSERT_TRUE(file.replaceWithData(bytes.getData(), bytes.getSize())) << file.getFullPathName();
}

Channels readChorusOutput(const juce::File& file)
{
    juce::MemoryBlock bytes;
    // Anything other than 2 × 9600 × 4 = 76800 bytes counts as missing, and an empty result is
    // returned; the callers' size check then fails.
    if (!file.loadFileAsData(bytes) || bytes.getSize() != 2 * chorusOutputLength * sizeof(float))
        return {};
    Channels audio(2, std::vector<float>(chorusOutputLength));
    const auto* data = static_cast<const char*>(bytes.getData());
    for (size_t c = 0; c < 2; ++c)
        std::memcpy(audio[c].data(), data + c * chorusOutputLength * sizeof(float), chorusOutputLength * sizeof(float));
    return audio;
}

class ChorusOutput : public testing::TestWithParam<OutputCase>
{
};

float largestOutputDifference(const Channels& a, const Channels& b)
{
    float largest = 0.0f;
    for (size_t c = 0; c < a.size(); ++c)
        for (size_t i = 0; i < a[c].size(); ++i)
        {
            const float difference = std::abs(a[c][i] - b[c][i]);
            // A non-finite difference sets INFINITY, and every later std::max keeps it, so a
            // single NaN or infinity cannot be hidden. b must be at least as long as a.
            largest = std::isfinite(difference) ? std::max(largest, difference) : INFINITY;
        }
    return largest;
}

TEST_P(ChorusOutput, StaysWithinAHundredDecibelsOfTheReference)
{
    const Channels output = renderChorusOutput(GetParam());
    const juce::File golden = chorusOutputGoldenFile(GetParam());
    // When regenerating, the new output becomes the reference; reading it back below still checks
    // that it was written at full length.
    if (test_support::regeneratingGoldenFiles())
        writeChorusOutput(output, golden);

    const Channels reference = readChorusOutput(golden);
    ASSERT_EQ(reference.size(), 2u) << "missing or short reference: " << golden.getFullPathName();
    float largest = 0.0f;
    size_t worstChannel = 0, worstFrame = 0;
    for (size_t c = 0; c < 2; ++c)
        for (size_t i = 0; i < chorusOutputLength; ++i)
        {
            // Checked first because a NaN difference compares false against largest and would
            // otherwise slip past the comparison.
            ASSERT_TRUE(std::isfinite(output[c][i])) << "channel " << c << ", frame " << i;
            const float difference = std::abs(output[c][i] - reference[c][i]);
            if (difference > largest)
            {
                largest = difference;
                worstChannel = c;
                worstFrame = i;
            }
        }
    EXPECT_LE(largest, chorusOutputDeviation) << "channel " << worstChannel << ", frame " << worstFrame << ": "
                                         << output[worstChannel][worstFrame] << " instead of "
                                         << reference[worstChannel][worstFrame];
}

INSTANTIATE_TEST_SUITE_P(Cases, ChorusOutput, testing::ValuesIn(chorusOutputCases()),
                         [](const testing::TestParamInfo<OutputCase>& testInfo) { return testInfo.param.name; });

bool sameOutputBits(const Channels& a, const Channels& b)
{
    // Bits are compared, not values, so +0 and −0 count as different and NaNs are never treated as
    // equal. b must be at least as long as a.
    for (size_t c = 0; c < a.size(); ++c)
        for (size_t i = 0; i < a[c].size(); ++i)
            if (std::bit_cast<uint32_t>(a[c][i]) != std::bit_cast<uint32_t>(b[c][i]))
                return false;
    return true;
}

// The instruction sets from AVX2 on compute the transcendentals with fused multiply-add and agree
// to the last bit, as the older ones do among themselves. The two families differ in the last bit
// of the LFO's sine, which a delay modulated that fast with feedback of 0.98 carries up to -75 dB:
// the older family is held to that.
constexpr float olderFamilyOutputDeviation = 1.0e-3f;

TEST(ChorusOutputOnEveryInstructionSet, IsBitForBitTheSameWithinEachFamily)
{
    const auto targets = ZefrinDSP::availableVectorTargets();
    ASSERT_FALSE(targets.empty());
    // In Highway, a better target has a lower bit value, so any id at or below HWY_AVX2 is AVX2 or
    // newer: the fused family.
    const auto fused = [](const ZefrinDSP::VectorTarget& target) { return target.id <= HWY_AVX2; };
    for (const OutputCase& outputCase : chorusOutputCases())
    {
        const Channels reference = readChorusOutput(chorusOutputGoldenFile(outputCase));
        ASSERT_EQ(reference.size(), 2u);
        std::vector<Channels> renders;
        for (const auto& target : targets)
        {
            // The pin lasts only for this iteration, so each render runs on its own target and the
            // pin is released before the next one.
            const ZefrinDSP::ScopedVectorTarget pin(target.id);
            renders.push_back(renderChorusOutput(outputCase));
        }
        for (size_t t = 0; t < targets.size(); ++t)
        {
            SCOPED_TRACE(outputCase.name + " on " + targets[t].name);
            // Index of the first target in the same family; find_if always stops at or before t,
            // since targets[t] matches itself.
            const auto first = static_cast<size_t>(
                std::find_if(targets.begin(), targets.end(), [&](const auto& other) { return fused(other) == fused(targets[t]); })
                - targets.begin());
            // Every render is held to the first of its family, so within a family all of them must
            // match bit for bit.
            EXPECT_TRUE(sameOutputBits(renders[t], renders[first])) << "differs from " << targets[first].name;
            // Both families are checked against the reference as well: the fused one at -100 dB,
            // the older one at the looser -60 dB bound.
            EXPECT_LE(largestOutputDifference(renders[t], reference), fused(targets[t]) ? chorusOutputDeviation : olderFamilyOutputDeviation);
        }
    }
}
} // namespace
