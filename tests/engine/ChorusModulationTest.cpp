#include "support/ChorusKernelHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

using namespace ChorusParameter;

// Measures the modulated delay of a voice from the output itself. A slow ramp goes in; four-point
// interpolation is exact on a straight line, and with the wet path otherwise plain (0 dB gain and
// shelf, no feedback, fully wet, one voice at full level) undoing the voice's tanh gives back the
// ramp value that was read, and so the position, to a small fraction of a sample.
namespace
{
constexpr double sampleRate = 48000.0;
constexpr double modulationHz = 2.0;
constexpr size_t samplesPerCycle = static_cast<size_t>(sampleRate / modulationHz);
// Long enough for the longest delay to have filled with the ramp.
constexpr size_t firstMeasured = 3000;
constexpr size_t renderLength = firstMeasured + 2 * samplesPerCycle;
// Every sample read is written this much before the delay time asks for: the readers' offset.
constexpr double readAheadSamples = 65.0;

using Channels = std::vector<std::vector<float>>;

struct Voicing
{
    float delayMs = 15.0f;
    float depthPercent = 100.0f;
    int voices = 1;
    float linesOffset = 1.0f;
    float stereoWidth = 1.0f;
};

double rampAt(size_t sample)
{
    return static_cast<double>(sample) / renderLength - 0.5;
}

Channels render(const Voicing& voicing)
{
    auto settings = plainDelaySettings(voicing.delayMs, voicing.voices);
    settings.insert(settings.end(), {{modulationDepthLeft, voicing.depthPercent},
                                     {modulationRate, static_cast<float>(modulationHz)},
                                     {delayLinesOffset, voicing.linesOffset},
                                     {stereoWidth, voicing.stereoWidth}});
    ChorusKernelHarness harness(settings, sampleRate);
    Channels audio(2, std::vector<float>(renderLength));
    for (size_t i = 0; i < renderLength; ++i)
        audio[0][i] = audio[1][i] = static_cast<float>(rampAt(i));
    harness.render(audio);
    return audio;
}

// The sum of the voices' tanh outputs, before the kernel scales it by voices^-0.75.
std::vector<double> voiceSum(const std::vector<float>& output, int voices)
{
    const double scale = static_cast<float>(1.0 / std::pow(static_cast<double>(voices), 0.75));
    std::vector<double> sum(output.size());
    for (size_t i = 0; i < output.size(); ++i)
        sum[i] = static_cast<double>(output[i]) / scale;
    return sum;
}

// The last voice alone: voices 0 .. n-2 of an n-voice chorus run exactly as the voices of an
// (n-1)-voice one whose lines offset is scaled by (n-1)/n, so their sum cancels out.
std::vector<double> lastVoice(const Voicing& voicing, int channel)
{
    const auto all = voiceSum(render(voicing)[static_cast<size_t>(channel)], voicing.voices);
    if (voicing.voices == 1)
        return all;
    Voicing fewer = voicing;
    fewer.voices = voicing.voices - 1;
    fewer.linesOffset = voicing.linesOffset * static_cast<float>(fewer.voices) / static_cast<float>(voicing.voices);
    const auto others = voiceSum(render(fewer)[static_cast<size_t>(channel)], fewer.voices);
    std::vector<double> single(all.size());
    for (size_t i = 0; i < all.size(); ++i)
        single[i] = all[i] - others[i];
    return single;
}

// The wet path's level: the 0 dB gain and shelf keep a trace of rounding, which the long ramp
// would turn into a fraction of a sample. Taken from an unmodulated voice, as the slope of the
// ramp that comes out against the one that went in.
double wetLevel()
{
    Voicing still;
    still.depthPercent = 0.0f;
    const auto output = voiceSum(render(still)[0], 1);
    double meanT = 0.0;
    double meanX = 0.0;
    const auto count = static_cast<double>(renderLength - firstMeasured);
    for (size_t t = firstMeasured; t < renderLength; ++t)
    {
        meanT += static_cast<double>(t) / count;
        meanX += std::atanh(output[t]) / count;
    }
    double covariance = 0.0;
    double variance = 0.0;
    for (size_t t = firstMeasured; t < renderLength; ++t)
    {
        covariance += (static_cast<double>(t) - meanT) * (std::atanh(output[t]) - meanX);
        variance += (static_cast<double>(t) - meanT) * (static_cast<double>(t) - meanT);
    }
    return covariance / variance * renderLength;
}

// The delay, in samples, at which every measured output sample was read.
std::vector<double> delaysOf(const std::vector<double>& voiceOutput)
{
    static const double level = wetLevel();
    std::vector<double> delays;
    for (size_t t = firstMeasured; t < renderLength; ++t)
    {
        const double readPosition = (std::atanh(voiceOutput[t]) / level + 0.5) * renderLength;
        delays.push_back(static_cast<double>(t) - readPosition);
    }
    return delays;
}

// The delay's movement fitted as middle - swing x cos(2 pi (rate x time + phase)), over whole
// cycles, so the rounding noise of single samples averages out.
struct ModulationFit
{
    double middle = 0.0;
    double swing = 0.0;
    double phase = 0.0; // in cycles, 0 .. 1
    double largestMiss = 0.0;
};

ModulationFit fit(const std::vector<double>& delays)
{
    ModulationFit result;
    const auto count = static_cast<double>(delays.size());
    for (double delay : delays)
        result.middle += delay / count;
    auto angleAt = [](size_t i) {
        return 2.0 * std::numbers::pi * modulationHz * static_cast<double>(firstMeasured + i) / sampleRate;
    };
    double inPhase = 0.0;
    double quadrature = 0.0;
    for (size_t i = 0; i < delays.size(); ++i)
    {
        inPhase += (delays[i] - result.middle) * std::cos(angleAt(i));
        quadrature += (delays[i] - result.middle) * std::sin(angleAt(i));
    }
    result.swing = 2.0 * std::hypot(inPhase, quadrature) / count;
    const double phase = std::atan2(quadrature, -inPhase) / (2.0 * std::numbers::pi);
    result.phase = phase - std::floor(phase);
    for (size_t i = 0; i < delays.size(); ++i)
    {
        const double fitted = result.middle - result.swing * std::cos(angleAt(i) + 2.0 * std::numbers::pi * result.phase);
        result.largestMiss = std::max(result.largestMiss, std::abs(delays[i] - fitted));
    }
    return result;
}

double cyclesApart(double a, double b)
{
    return std::abs(std::remainder(a - b, 1.0));
}

struct SwingCase
{
    float delayMs;
    float depthPercent;
};

class ChorusModulationSwing : public testing::TestWithParam<SwingCase>
{
};

// T x (1 +- 0.2 x depth / 100), plus the readers' offset.
TEST_P(ChorusModulationSwing, DelayMovesBetweenTheBoundsOfTheDepth)
{
    const auto [delayMs, depthPercent] = GetParam();
    const double delaySamples = static_cast<double>(delayMs) * sampleRate / 1000.0;
    const double swing = 0.2 * static_cast<double>(depthPercent) / 100.0;
    Voicing voicing;
    voicing.delayMs = delayMs;
    voicing.depthPercent = depthPercent;
    const Channels audio = render(voicing);
    for (int channel = 0; channel < 2; ++channel)
    {
        SCOPED_TRACE("channel " + std::to_string(channel));
        const auto movement = fit(delaysOf(voiceSum(audio[static_cast<size_t>(channel)], 1)));
        EXPECT_NEAR(movement.middle - movement.swing, delaySamples * (1.0 - swing) + readAheadSamples, 0.02);
        EXPECT_NEAR(movement.middle + movement.swing, delaySamples * (1.0 + swing) + readAheadSamples, 0.02);
        // A sine, not some other shape between the same bounds.
        EXPECT_LT(movement.largestMiss, 0.3);
    }
}

INSTANTIATE_TEST_SUITE_P(DelaysAndDepths, ChorusModulationSwing,
                         testing::Values(SwingCase{15.0f, 100.0f}, SwingCase{15.0f, 50.0f}, SwingCase{25.0f, 100.0f},
                                         SwingCase{8.0f, 30.0f}, SwingCase{15.0f, 0.0f}));

struct PhaseCase
{
    int voices;
    float linesOffset;
    float stereoWidth;
    int channel;
    // Of the last voice: lines offset x voice x 0.5 / voices, plus stereo width x channel x 0.5.
    double expectedPhase;
};

class ChorusModulationPhase : public testing::TestWithParam<PhaseCase>
{
};

TEST_P(ChorusModulationPhase, VoiceAndChannelShiftTheirShareOfACycle)
{
    const PhaseCase c = GetParam();
    Voicing voicing;
    voicing.voices = c.voices;
    voicing.linesOffset = c.linesOffset;
    voicing.stereoWidth = c.stereoWidth;
    const double phase = fit(delaysOf(lastVoice(voicing, c.channel))).phase;
    RecordProperty("measuredPhase", std::to_string(phase));
    EXPECT_LT(cyclesApart(phase, c.expectedPhase), 0.002) << "measured " << phase;
}

INSTANTIATE_TEST_SUITE_P(OffsetsAndWidths, ChorusModulationPhase,
                         testing::Values(PhaseCase{1, 1.0f, 1.0f, 0, 0.0},  // the LFO starts at phase 0
                                         PhaseCase{1, 1.0f, 1.0f, 1, 0.5},  // full width: half a cycle
                                         PhaseCase{1, 1.0f, 0.5f, 1, 0.25},
                                         PhaseCase{1, 1.0f, 0.0f, 1, 0.0},
                                         PhaseCase{2, 1.0f, 1.0f, 0, 0.25},
                                         PhaseCase{4, 1.0f, 1.0f, 0, 0.375},
                                         PhaseCase{4, 1.0f, 1.0f, 1, 0.875},
                                         PhaseCase{3, 0.6f, 0.0f, 0, 0.2},
                                         PhaseCase{2, 0.0f, 0.0f, 1, 0.0}));
} // namespace
