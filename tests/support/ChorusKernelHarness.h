#pragma once

#include "engine/kernel/ChorusDSPKernel.h"
#include "engine/kernel/KernelPreparation.h"
#include "engine/parameters/ChorusParameterList.h"

#include <algorithm>
#include <utility>
#include <vector>

// Drives a ChorusDSPKernel the way the host glue does: prepared, then rendered in sub-blocks.
class ChorusKernelHarness
{
public:
    using Settings = std::vector<std::pair<int, float>>;

    // Values given here apply before playback is prepared, so they stand without a ramp.
    explicit ChorusKernelHarness(const Settings& settings = {}, double sampleRate = 48000.0, int channels = 2)
    {
        for (const auto& [index, value] : settings)
            kernel.setParameter(index, value, 0);
        prepareKernelForPlayback(kernel, sampleRate, channels);
        kernel.inputBuses.resize(1);
        kernel.outputBuses.resize(1);
    }

    // Renders in place, in sub-blocks of at most blockSize samples.
    void render(std::vector<std::vector<float>>& channels, size_t blockSize = 512)
    {
        const size_t length = channels[0].size();
        for (size_t start = 0; start < length; start += blockSize)
            renderSubBlock(channels, start, std::min(blockSize, length - start));
    }

    void renderSubBlock(std::vector<std::vector<float>>& channels, size_t start, size_t length)
    {
        float* pointers[2] = {channels[0].data() + start, channels[channels.size() > 1 ? 1 : 0].data() + start};
        kernel.inputBuses[0] = pointers;
        kernel.outputBuses[0] = pointers;
        kernel.process(length, 0, 0);
    }

    ChorusDSPKernel kernel;
};

// Settings that make every voice a fixed delay with nothing else in the wet path: the low
// shelf at 0 dB is the identity and depth 0 stops the modulation.
inline ChorusKernelHarness::Settings plainDelaySettings(float delayMs, int voices, float feedbackAmount = 0.0f)
{
    using namespace ChorusParameter;
    return {{dryWet, 100.0f},       {inputGain, 0.0f},          {inputFilterType, 0.0f},
            {inputFilterResonance, 0.0f}, {delayTime, delayMs}, {delayLineCount, static_cast<float>(voices)},
            {feedback, feedbackAmount},{modulationDepthLeft, 0.0f}, {modulationDepthRight, 0.0f},
            {equalDepths, 1.0f}};
}

// The factory preset that loads at start, "Rainbow".
inline ChorusKernelHarness::Settings rainbowSettings()
{
    using namespace ChorusParameter;
    return {{delayLineCount, 4.0f},           {delayLinesOffset, 0.301667f},      {delayTime, 7.66999f},
            {dryWet, 50.0f},                  {equalDepths, 1.0f},                {feedback, 0.238467f},
            {inputFilterFrequency, 341.926f}, {inputFilterResonance, -6.47706f}, {inputFilterType, 0.0f},
            {inputGain, 0.0f},                {modulationDepthLeft, 59.0f},       {modulationDepthRight, 59.0f},
            {modulationRate, 2.29105f},       {stereoWidth, 0.28f}};
}

inline std::vector<std::vector<float>> stereoImpulse(size_t length, float amplitude, size_t at = 0)
{
    std::vector<std::vector<float>> channels(2, std::vector<float>(length, 0.0f));
    channels[0][at] = amplitude;
    channels[1][at] = amplitude;
    return channels;
}
