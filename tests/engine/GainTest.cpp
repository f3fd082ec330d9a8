/*
 * Checks the Gain block, which scales a buffer in place by a decibel amount given either as one
 * constant or as a per-sample buffer. Expected factors come from 10^(dB/20). The tests also demand
 * bit-exact output at 0 dB and bit-exact agreement between a steady buffer and its first factor at
 * several lengths. A last test expects the block to fall back to the constant when useBuffer is
 * set without a buffer.
 */
#include "engine/blocks/Gain.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{
// A sine lifted by 0.25, so samples range from -0.75 to 1.25 and few of them sit near zero.
std::vector<float> testSignal(std::size_t length)
{
    std::vector<float> signal(length);
    for (std::size_t i = 0; i < length; ++i)
        signal[i] = std::sin(0.05f * static_cast<float>(i)) + 0.25f;
    return signal;
}

float decibelsToFactor(float decibels)
{
    // For example, -6.0206 dB gives 10^(-0.30103) = 0.5 and 12 dB gives about 3.98107, which are
    // the factors the constant-gain table lists.
    return std::pow(10.0f, decibels / 20.0f);
}

TEST(Gain, ConstantGainScalesEverySample)
{
    struct GainCase
    {
        float decibels;
        float factor;
    };
    const GainCase cases[] = {{0.0f, 1.0f}, {-6.0206f, 0.5f}, {6.0206f, 2.0f}, {-100.0f, 1e-5f}, {12.0f, 3.98107f}};
    // One Gain serves every case, so each new constant must already apply in full at the first
    // sample of its case.
    Gain gain;
    for (const GainCase& c : cases)
    {
        const std::vector<float> input = testSignal(100);
        std::vector<float> signal = input;
        gain.process(signal.data(), signal.size(), {ParameterInput::constant(c.decibels)});
        // The tolerance is relative to each sample, plus 1e-9, so the -100 dB case with its factor
        // of 1e-5 is still judged on its own scale.
        for (std::size_t i = 0; i < signal.size(); ++i)
            ASSERT_NEAR(signal[i], input[i] * c.factor, 1e-5f * std::fabs(input[i]) + 1e-9f)
                << c.decibels << " dB, sample " << i;
    }
}

TEST(Gain, ZeroDecibelsLeavesTheSignalUntouched)
{
    Gain gain;
    const std::vector<float> input = testSignal(64);
    std::vector<float> signal = input;
    gain.process(signal.data(), signal.size(), {ParameterInput::constant(0.0f)});
    // The check uses exact equality rather than a tolerance, so 0 dB must act as a factor of
    // exactly 1.
    EXPECT_EQ(signal, input);
}

TEST(Gain, BufferedGainScalesEachSampleByItsOwnFactor)
{
    // Longer than the scratch buffer, so the piecewise path is covered too.
    const std::size_t length = 5000;
    // The decibels fall linearly from 0 at the first sample to -6.0206, which is half amplitude,
    // at the last.
    std::vector<float> decibels(length);
    for (std::size_t i = 0; i < length; ++i)
        decibels[i] = -6.0206f * static_cast<float>(i) / static_cast<float>(length - 1);

    Gain gain;
    const std::vector<float> input = testSignal(length);
    std::vector<float> signal = input;
    gain.process(signal.data(), length, {ParameterInput::buffered(decibels.data())});

    EXPECT_NEAR(signal.front(), input.front(), 1e-6f);
    EXPECT_NEAR(signal.back(), input.back() * 0.5f, 1e-5f);
    for (std::size_t i = 0; i < length; ++i)
        ASSERT_NEAR(signal[i], input[i] * decibelsToFactor(decibels[i]), 2e-5f * std::fabs(input[i]) + 1e-9f)
            << "sample " << i;
}

TEST(Gain, SteadyBufferedGainEqualsItsFirstFactorApplied)
{
    // The chorus kernel scales its channels by the factor of one sample when the gain is steady;
    // the buffered gain must give that very factor to every sample, on every vector length.
    const float steadyGains[] = {0.0f, -0.0f, 6.0206f, -23.5f, 12.0f, 1e-7f};
    for (const float decibels : steadyGains)
    {
        for (const std::size_t length : {std::size_t{1}, std::size_t{17}, std::size_t{512}, std::size_t{4096}})
        {
            SCOPED_TRACE(std::to_string(decibels) + " dB, " + std::to_string(length) + " samples");
            const std::vector<float> buffer(length, decibels);
            Gain gain;
            float factor = 1.0f;
            // Passing the single sample 1 leaves behind exactly the factor that the first buffered
            // value yields, and every later sample must match that factor bit for bit.
            gain.process(&factor, 1, {ParameterInput::buffered(buffer.data())});
            const std::vector<float> input = testSignal(length);
            std::vector<float> signal = input;
            gain.process(signal.data(), length, {ParameterInput::buffered(buffer.data())});
            for (std::size_t i = 0; i < length; ++i)
                ASSERT_EQ(signal[i], input[i] * factor) << "sample " << i;
        }
    }
}

TEST(Gain, MissingBufferFallsBackToTheConstant)
{
    Gain gain;
    std::vector<float> signal(16, 1.0f);
    GainParameters parameters{ParameterInput::constant(-6.0206f)};
    parameters.gain.useBuffer = true; // a caller that forgot the buffer
    gain.process(signal.data(), signal.size(), parameters);
    EXPECT_NEAR(signal[15], 0.5f, 1e-6f);
}
} // namespace
